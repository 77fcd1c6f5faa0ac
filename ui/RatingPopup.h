#pragma once
// The game's own rating popup, shown when the level manager asks for it (or from the debug panel):
// its rate control closes it and opens the review prompt, its later control closes it.
#include "engine/scene/Object.h"

namespace engine {
class Reflector;
class SceneObject;
}  // namespace engine

class RatingPopup {
 public:
  // ---- set in the layout
  engine::Ref<engine::SceneObject> ratingPopup;

  void Reflect(engine::Reflector& r);
  void Show();
  void Close();
  /// The rate control: closes the popup and shows the review prompt.
  void OnBtnRating();

  bool shown() const { return _shown; }

 private:
  bool _shown = false;
};
