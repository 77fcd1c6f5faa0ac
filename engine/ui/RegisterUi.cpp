#include "engine/ui/RegisterUi.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectNode.h"

namespace engine {

void RegisterUiComponents() {
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<RectNode>("RectNode");
  RegisterComponent<FadeGroup>("FadeGroup");
  RegisterComponent<HorizontalLayout>("HorizontalLayout");
  RegisterComponent<Button>("Button");
}

}  // namespace engine
