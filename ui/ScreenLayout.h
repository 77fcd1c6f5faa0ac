#pragma once
// Puts a screen layout (assets/layouts/NAME.json) beside the scene it belongs to: the layout loads
// additively when this component wakes, so its screens wake with the scene and have started
// before the game's start-up runs. A layout that cannot be loaded is logged and `loaded` stays
// false: the game does not start without its interface.
#include <string>

#include "engine/scene/Component.h"

class ScreenLayout : public engine::Component {
 public:
  std::string layout = "Screens";

  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void OnDestroy() override;

  bool loaded() const { return _loaded; }

 private:
  bool _loaded = false;
};
