#pragma once
// Buttons with a springy press: every press kicks the node's scale from 0.75 back to 1 (out-back,
// 0.25 s), and the button may hide itself when the kick ends. The toggle flips between an on and an
// off picture on each press; its position is simply the picture it shows.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Node;
class UiImage;
}  // namespace engine

class JuicyButton : public engine::Component {
 public:
  /// Seconds of the press kick, and the scale it starts from.
  static constexpr float kKickSeconds = 0.25f;
  static constexpr float kKickScale = 0.75f;

  /// Hide the button's node when its press kick ends.
  bool desactivateAfterPress = false;

  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  /// Shows the button's node again (after it hid itself).
  virtual void Reset();

 protected:
  /// The press kick. A second press during a kick finishes the first at once (its completion step
  /// does not run) and starts a new one.
  virtual void Animate();

  engine::Node* _transform = nullptr;
  engine::Ref<engine::Button> _btn;
};

class JuicyToggle : public JuicyButton {
 public:
  /// Pictures of the UI atlas shown in the on and off positions.
  std::string onSprite = "sound_on";
  std::string offSprite = "sound_off";

  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  /// Shows `onSprite` when `pToggle`, else `offSprite`. Before the wake step there is no image and
  /// nothing changes.
  void Toggle(bool pToggle);
  /// True when the image shows the on picture.
  bool isOn() const;

 protected:
  /// The kick, then the picture flips.
  void Animate() override;

  engine::Ref<engine::UiImage> _img;
};

void RegisterJuicyButtons();
