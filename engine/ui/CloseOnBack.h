#pragma once
// Marks a popup, shop or panel that the phone's back button closes. While its node is shown it is
// on the back stack; the back button raises `onBack` of the topmost one and nothing else: the one
// on the highest UI layer (canvas sort order), and on one layer the one shown last (a popup opens
// over what was there). With none shown (the title, play) the back
// button does nothing. The layout binds `onBack` to the panel's own close operation, so going back
// is the same as pressing its close control.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutEvent.h"

namespace engine {

class CloseOnBack : public Component {
 public:
  LayoutEvent<> onBack;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The shown one the back button closes, or nullptr. The stack is the run's (UiContext).
  static CloseOnBack* Topmost();
  /// Raises `onBack` of the topmost; false when none is shown. Main thread.
  static bool GoBack();
};

}  // namespace engine
