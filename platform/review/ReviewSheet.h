#pragma once
// The store's rating sheet as the review service draws it over the game (layout "ReviewSheet"): five
// stars to pick from, "Submit" (usable once a star is picked) and "Not now". Either control, or the
// back button, hands the answer to the service, which takes the sheet away.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class UiImage;
class Text;
}  // namespace engine

namespace platform::review {

class ReviewSheet : public engine::Component {
 public:
  /// The five stars, left to right.
  std::vector<engine::Ref<engine::UiImage>> stars;
  engine::Ref<engine::Button> submitBtn;
  /// Says what the picked rating means ("Loved it").
  engine::Ref<engine::Text> ratingTxt;

  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void OnDestroy() override;

  /// The sheet on screen, or null.
  static ReviewSheet* Shown();

  /// Picks `pStars` (1..5; others are ignored).
  void OnStar(int pStars);
  /// Sends the picked rating; nothing before a star is picked.
  void OnSubmit();
  void OnNotNow();
  int rating() const { return _rating; }

 private:
  void Refresh();
  int _rating = 0;
  bool _answered = false;
};

}  // namespace platform::review
