#pragma once
// The debug panel (scene "Debug", loaded over the game when the game manager's debug flag is set):
// a hidden button opens a console with a main menu and three pages: level settings (jump to a
// level, fill the wallet, the rating popup, the square promotion, the ad mediation test screen),
// colour settings (the green screen: plain green background, no fog) and camera settings (the
// camera rig's position and the camera's rotation, typed or by sliders, kept in step). The camera
// can be adjusted only on the title screen. A scene singleton.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
class Slider;
class TextInput;
}  // namespace engine

class DebugTool : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> debugConsole;
  engine::Ref<engine::SceneObject> mainMenuScreen;
  engine::Ref<engine::SceneObject> levelSettingsScreen;
  engine::Ref<engine::SceneObject> colorSettingsScreen;
  engine::Ref<engine::SceneObject> cameraSettingsScreen;
  engine::Ref<engine::TextInput> levelInputField;
  engine::Ref<engine::TextInput> xPosInputfield, xRotInputfield;
  engine::Ref<engine::Slider> xPosSlider, xRotSlider;
  engine::Ref<engine::TextInput> yPosInputfield, yRotInputfield;
  engine::Ref<engine::Slider> yPosSlider, yRotSlider;
  engine::Ref<engine::TextInput> zPosInputfield, zRotInputfield;
  engine::Ref<engine::Slider> zPosSlider, zRotSlider;

  static DebugTool* instance() { return _instance.Get(); }

  void Reflect(engine::Reflector& r) override;
  /// Claims the instance; notes whether the scene's fog is on.
  void Awake() override;
  /// Follows the title and play notifications; sets the rotation sliders from the camera.
  void Start() override;
  /// The live read-back of the camera page (after all per-frame logic).
  void LateUpdate() override;
  void OnDestroy() override;

  void OnDebugBtn();
  void OnCloseDebugConsoleBtn();
  void OnLevelSettingsBtn();
  void OnColorSettingsBtn();
  void OnCameraSettingsBtn();
  /// Jumps to the level typed (a whole number); other text does nothing.
  void OnSelectLevelBtn();
  void OnMaxCoinBtn();
  void OnRatingPopupBtn();
  void OnSquareCrossPromoBtn();
  void OnTestMediationBtn();
  void OnBtnGreenScreen();
  void ChangeCameraPos();
  void ChangeCameraPosWithSlider();
  void ChangeCameraRotation();
  void ChangeCameraRotationWithSlider();
  void OnSelect() { _selected = true; }
  void OnDeselect() { _selected = false; }

  bool greenScreen() const { return _greenScreen; }
  bool sliderCallback() const { return _sliderCallback; }

  /// Coins the wallet button adds.
  static constexpr int32_t kMaxCoins = 9999999;
  /// An angle (degrees) brought into a slider's range: a - 360 above it, a + 360 below it.
  static float WrapToRange(float pAngle, float pMin, float pMax);
  /// The text form of a number as the fields show it ("1.5", "-3", "0.1").
  static std::string NumberText(float pValue);
  /// A decimal number with a point, the whole text; false otherwise.
  static bool ParseNumber(const std::string& pText, float& pOut);
  /// A whole number, the whole text (spaces around it allowed); false otherwise.
  static bool ParseWhole(const std::string& pText, int32_t& pOut);

 private:
  void Title();
  void Play();
  void SetCameraControlsInteractable(bool pOn);
  void SetSliders(engine::Slider* pX, engine::Slider* pY, engine::Slider* pZ, engine::Vec3 pValues,
                  bool pWrap);
  bool ReadFields(engine::TextInput* pX, engine::TextInput* pY, engine::TextInput* pZ,
                  engine::Vec3& pOut) const;

  static inline engine::Ref<DebugTool> _instance;
  bool _greenScreen = false;
  engine::Color _previousColor{0, 0, 0, 0};
  bool _usingFog = false;
  bool _selected = false;
  bool _sliderCallback = false;
};

/// Registers the component and its layout operations ("DebugTool.OnDebugBtn", ...).
void RegisterDebugTool();
