/*
 * Shows and hides the rating popup, keeping _shown in step and tracing each action.
 */
#include "ui/RatingPopup.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "ui/EasyReview.h"
#include "ui/ScreenParts.h"
#include "ui/UiTrace.h"

void RatingPopup::Reflect(engine::Reflector& r) {
  r.Field("ratingPopup", ratingPopup);
}

void RatingPopup::Show() {
  _shown = true;
  TraceUi("ShowRatingPopup");
  screen::SetShown(ratingPopup, true);
}

void RatingPopup::Close() {
  _shown = false;
  TraceUi("CloseRatingPopup");
  screen::SetShown(ratingPopup, false);
}

void RatingPopup::OnBtnRating() {
  TraceUi("OnBtnRating");
  // Closed first so that the popup goes before the review prompt opens, and goes even when there
  // is no prompt.
  Close();
  if (EasyReview* review = EasyReview::Instance()) review->Show();
}
