#pragma once
// A button that unfolds a column of items below it: open, the button tilts and each item slides
// one step further down; closed, they slide back under the button and the column hides. A press
// while the button is still turning is dropped.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectNode;
class SceneObject;
}  // namespace engine

class DropDownMenu : public engine::Component {
 public:
  static constexpr float kSeconds = 0.25f;
  /// Tilt of the button while the menu is open.
  static constexpr float kOpenAngle = -30.0f;

  engine::Ref<engine::SceneObject> dropDownBtn;
  engine::Ref<engine::SceneObject> itemsContainer;
  /// Vertical distance between consecutive items when open (UI units).
  float spaceBetweenItems = 120;

  void Reflect(engine::Reflector& r) override;
  /// Takes the container's children as the items and closes at once.
  void Start() override;
  /// Opens or closes the menu (the drop-down button's click).
  void OnClick();
  bool isOpen() const;

 private:
  std::vector<engine::Ref<engine::RectNode>> _items;
};

void RegisterDropDownMenu();
