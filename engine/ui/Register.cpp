/*
 * Makes the UI components creatable by name and adds one action that layouts can call without
 * code. RegisterUi ties each name to a C++ type, then puts SceneObject.SetActive on whatever
 * Bindings::Current() returns at that moment. The action itself runs later, once per call, with
 * the arguments and target found in its BindingCall.
 */
#include "engine/ui/Register.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/InputArea.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModelView.h"

namespace engine {

void RegisterUi() {
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<RectNode>("RectNode");
  RegisterComponent<FadeGroup>("FadeGroup");
  RegisterComponent<HorizontalLayout>("HorizontalLayout");
  RegisterComponent<GridLayout>("GridLayout");
  RegisterComponent<UiModelView>("UiModelView");
  RegisterComponent<Button>("Button");
  // The one name here that differs from its class, so layouts must say "Image", not "UiImage".
  RegisterComponent<UiImage>("Image");
  RegisterComponent<Text>("Text");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<TextInput>("TextInput");
  RegisterComponent<InputArea>("InputArea");
  RegisterComponent<Joystick>("Joystick");
  RegisterComponent<PagedScrollView>("PagedScrollView");
  RegisterComponent<CloseOnBack>("CloseOnBack");
  // Shows or hides the entry's target ("SceneObject.SetActive(false)@Path/Of/Node"): a layout's own
  // page changes need no code.
  Bindings::Current().Register("SceneObject.SetActive", [](const BindingCall& call) {
    bool active = false;
    // One boolean is expected, at index 0. The arguments are checked before the target, so a call
    // with both wrong returns here without reaching the target warning, and the node keeps its
    // state.
    if (!BindingArgs("SceneObject.SetActive", call.args, 1).Bool(0, "active", active).ok()) return;
    if (!call.target) {
      Log::Warning("SceneObject.SetActive: expects a target (@path)");
      return;
    }
    call.target->SetActive(active);
  });
}

}  // namespace engine
