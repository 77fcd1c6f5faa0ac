/*
 * Turns taps on the rating sheet into a single answer for the review service. A star tap stores
 * the rating and redraws the stars, the submit button and the caption; submit or "not now" then
 * locks the sheet and passes on the rating, or 0. Awake registers the sheet as the one on screen.
 */
#include "platform/review/ReviewSheet.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/review/ReviewService.h"

namespace platform::review {

namespace {
engine::Ref<ReviewSheet>& ShownRef() {
  static engine::Ref<ReviewSheet> shown;
  return shown;
}
/// What each number of stars means, shown under the stars.
constexpr const char* kMeanings[] = {"review.tapStar", "review.stars1", "review.stars2",
                                     "review.stars3",  "review.stars4", "review.stars5"};
}  // namespace

void ReviewSheet::Reflect(engine::Reflector& r) {
  r.Field("stars", stars);
  r.Field("submitBtn", submitBtn);
  r.Field("ratingTxt", ratingTxt);
}

void ReviewSheet::Awake() {
  ShownRef() = this;
  Refresh();
}

void ReviewSheet::OnDestroy() {
  // A newer sheet may have registered itself in its own Awake by now, and its entry must stay.
  if (ShownRef().Get() == this) ShownRef().Reset();
}

ReviewSheet* ReviewSheet::Shown() {
  return ShownRef().Get();
}

void ReviewSheet::OnStar(int pStars) {
  if (_answered || pStars < 1 || pStars > 5) return;
  _rating = pStars;
  Refresh();
}

void ReviewSheet::OnSubmit() {
  if (_answered || _rating == 0) return;
  // Locked before the service is called, so a repeated tap cannot answer twice.
  _answered = true;
  if (ReviewService* s = ReviewService::CurrentOrNull()) s->SheetDealtWith(_rating);
}

void ReviewSheet::OnNotNow() {
  if (_answered) return;
  _answered = true;
  if (ReviewService* s = ReviewService::CurrentOrNull()) s->SheetDealtWith(0);
}

void ReviewSheet::Refresh() {
  for (size_t i = 0; i < stars.size(); ++i) {
    // A rating of 3 fills the stars at index 0, 1 and 2.
    if (engine::UiImage* img = stars[i].Get()) img->picture = int(i) < _rating ? "star_full" : "star_empty";
  }
  if (engine::Button* b = submitBtn.Get()) b->SetInteractable(_rating > 0);
  // The rating stays within 0 to 5, as OnStar drops other values, which matches the six entries of
  // kMeanings.
  if (engine::Text* t = ratingTxt.Get()) t->text = engine::Strings::Current().Get(kMeanings[_rating]);
}

}  // namespace platform::review
