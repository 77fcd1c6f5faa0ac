/*
 * Ties the UI component types to the names that layouts use for them, in one function that keeps
 * no state of its own.
 */
#include "engine/ui/RegisterUi.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/UiModelView.h"
#include "engine/ui/InputArea.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiImage.h"

namespace engine {

// Registers component types only: CloseOnBack and the SceneObject.SetActive binding are set up by
// RegisterUi instead.
void RegisterUiComponents() {
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<RectNode>("RectNode");
  RegisterComponent<FadeGroup>("FadeGroup");
  RegisterComponent<HorizontalLayout>("HorizontalLayout");
  RegisterComponent<GridLayout>("GridLayout");
  RegisterComponent<UiModelView>("UiModelView");
  RegisterComponent<Button>("Button");
  // The registered name drops the class's prefix; renaming it would break layouts that say
  // "Image".
  RegisterComponent<UiImage>("Image");
  RegisterComponent<Text>("Text");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<TextInput>("TextInput");
  RegisterComponent<InputArea>("InputArea");
  RegisterComponent<Joystick>("Joystick");
  RegisterComponent<PagedScrollView>("PagedScrollView");
}

}  // namespace engine
