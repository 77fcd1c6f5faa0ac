/*
 * Turns presses on the debug panel into changes of page, level, wallet, background and camera, and
 * shows the camera's state back on the panel. Controls reach it by name: RegisterDebugTool() maps
 * names to methods, which run on the singleton claimed in Awake(). Position belongs to the
 * CustomCamera rig, while rotation goes to the camera found by DebugCamera(). Typed input and
 * slider drags both write there, and LateUpdate() copies the result back to the page. Two flags
 * keep that loop from feeding itself: _sliderCallback is false while code sets the sliders, and
 * _selected holds the read-back during editing.
 */
#include "ui/DebugTool.h"

#include <charconv>
#include <cmath>

#include "engine/core/Chars.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Utils.h"
#include "game/levels/LevelManager.h"
#include "game/throwing/CustomCamera.h"
#include "services/BrellowSDK.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
void Show(const Ref<SceneObject>& pNode, bool pOn) {
  if (SceneObject* o = pNode.Get()) o->SetActive(pOn);
}
// activeInHierarchy() takes the parents into account, so a page left switched on under a hidden
// console counts as not shown. So does a missing node.
bool Shown(const Ref<SceneObject>& pNode) {
  const SceneObject* o = pNode.Get();
  return o && o->activeInHierarchy();
}
std::string Json3(Vec3 v) {
  return "[" + DebugTool::NumberText(v.x) + "," + DebugTool::NumberText(v.y) + "," +
         DebugTool::NumberText(v.z) + "]";
}
// Feeds the trace lines, where a missing slider reads as 0. The drag handlers instead do nothing
// unless all three sliders exist.
Vec3 SliderValues(const Slider* x, const Slider* y, const Slider* z) {
  return {x ? x->GetValue() : 0, y ? y->GetValue() : 0, z ? z->GetValue() : 0};
}
// The rig's own camera wins over the scene's main one. The result may be null, so callers test it
// before use.
Camera* DebugCamera() {
  CustomCamera* cc = CustomCamera::instance();
  if (cc && cc->mainCam.Get()) return cc->mainCam.Get();
  return Camera::main();
}
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  // Blank text has no character to keep. Past this test the last search must succeed: " 12 " has
  // its first character at 1 and its last at 2, so 2 - 1 + 1 = 2 characters are kept.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}
}  // namespace

void DebugTool::Reflect(Reflector& r) {
  r.Field("debugConsole", debugConsole);
  r.Field("mainMenuScreen", mainMenuScreen);
  r.Field("levelSettingsScreen", levelSettingsScreen);
  r.Field("colorSettingsScreen", colorSettingsScreen);
  r.Field("cameraSettingsScreen", cameraSettingsScreen);
  r.Field("levelInputField", levelInputField);
  r.Field("xPosInputfield", xPosInputfield);
  r.Field("xRotInputfield", xRotInputfield);
  r.Field("xPosSlider", xPosSlider);
  r.Field("xRotSlider", xRotSlider);
  r.Field("yPosInputfield", yPosInputfield);
  r.Field("yRotInputfield", yRotInputfield);
  r.Field("yPosSlider", yPosSlider);
  r.Field("yRotSlider", yRotSlider);
  r.Field("zPosInputfield", zPosInputfield);
  r.Field("zRotInputfield", zRotInputfield);
  r.Field("zPosSlider", zPosSlider);
  r.Field("zRotSlider", zRotSlider);
}

void DebugTool::Awake() {
  if (!InitSingleton(*this, _instance)) return;
  // Noted before the green screen can switch the fog off; OnBtnGreenScreen() relies on it to leave
  // a scene without fog alone.
  _usingFog = RenderSettings::Current().fog;
}

void DebugTool::Start() {
  // A copy that lost the claim in Awake() must not subscribe or touch the sliders.
  if (_instance.Get() != this) return;
  if (GameManager* gm = GameManager::instance()) {
    Listen(gm->onTitle, *this, [this] { Title(); });
    Listen(gm->onPlay, *this, [this] { Play(); });
  }
  if (Camera* cam = DebugCamera()) {
    // _sliderCallback starts out false, so change events caused here cannot turn the camera.
    // Angles are wrapped because 350 from the camera has to become -10 on a slider running from
    // -180 to 180.
    SetSliders(xRotSlider.Get(), yRotSlider.Get(), zRotSlider.Get(), cam->object().node().eulerAngles(),
               true);
  }
}

void DebugTool::OnDestroy() {
  ReleaseSingleton(*this, _instance);
}

// Shifts by one full turn at most, which keeps the orientation. In a range of -180 to 180, 270
// becomes -90 and -200 becomes 160, while 800 becomes 440 and stays outside.
float DebugTool::WrapToRange(float pAngle, float pMin, float pMax) {
  if (pAngle > pMax) return pAngle - 360.0f;
  if (pAngle < pMin) return pAngle + 360.0f;
  return pAngle;
}

std::string DebugTool::NumberText(float pValue) {
  std::string s = engine::FloatText(pValue);
  if (s == "-0") s = "0";
  return s;
}

bool DebugTool::ParseNumber(const std::string& pText, float& pOut) {
  const std::string t = Trim(pText);
  if (t.empty()) return false;
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  float v = 0;
  // The whole trimmed text must be a number, and isfinite() turns down infinity and NaN, which
  // would spoil a node's transform. On failure pOut keeps its old value.
  if (!engine::ParseFloat(std::string_view(begin, t.data() + t.size() - begin), v) || !std::isfinite(v))
    return false;
  pOut = v;
  return true;
}

bool DebugTool::ParseWhole(const std::string& pText, int32_t& pOut) {
  const std::string t = Trim(pText);
  if (t.empty()) return false;
  // std::from_chars takes a minus but no leading plus, so the plus is stepped over.
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  int32_t v = 0;
  const auto res = std::from_chars(begin, t.data() + t.size(), v);
  // Both tests are needed: "12.5" gives 12 without an error but stops at the point, and 3000000000
  // is read to its end but does not fit int32_t.
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return false;
  pOut = v;
  return true;
}

void DebugTool::OnDebugBtn() {
  // A press while the console is open must not throw the user back to the main menu. On a fresh
  // opening the pages are reset first, so the one used last does not reappear.
  if (Shown(debugConsole)) return;
  Show(mainMenuScreen, true);
  Show(levelSettingsScreen, false);
  Show(colorSettingsScreen, false);
  Show(cameraSettingsScreen, false);
  Show(debugConsole, true);
}

void DebugTool::OnCloseDebugConsoleBtn() {
  Show(debugConsole, false);
}

void DebugTool::OnLevelSettingsBtn() {
  Show(mainMenuScreen, false);
  Show(levelSettingsScreen, true);
}
void DebugTool::OnColorSettingsBtn() {
  Show(mainMenuScreen, false);
  Show(colorSettingsScreen, true);
}
void DebugTool::OnCameraSettingsBtn() {
  Show(mainMenuScreen, false);
  Show(cameraSettingsScreen, true);
}

void DebugTool::OnSelectLevelBtn() {
  const TextInput* field = levelInputField.Get();
  int32_t n = 0;
  // Checks the form of the text, not its range: 0 and -3 are whole numbers too and go on to
  // ChangeLevelDebug() as they are.
  if (!field || !ParseWhole(field->text, n)) {
    Utils::Log("DebugTool: '" + (field ? field->text : std::string()) + "' is not a level number");
    return;
  }
  if (LevelManager* lm = LevelManager::instance()) lm->ChangeLevelDebug(n);
}

void DebugTool::OnMaxCoinBtn() {
  if (LevelManager* lm = LevelManager::instance()) lm->AddCoins(kMaxCoins);
}

void DebugTool::OnRatingPopupBtn() {
  if (UIManager* ui = UIManager::instance()) ui->ShowRatingPopup();
}

void DebugTool::OnSquareCrossPromoBtn() {
  Utils::Log("SHOW SQUARE CROSS PROMO");
  Brellow::BrellowSDK::CrossPromo().ShowSquare();
}

void DebugTool::OnTestMediationBtn() {
  Brellow::BrellowSDK::Advertisement().ShowTestSuite();
}

void DebugTool::OnBtnGreenScreen() {
  Camera* cam = DebugCamera();
  RenderSettings& rs = RenderSettings::Current();
  // The flag picks the direction, so one button serves both ways. The old background has to be
  // saved before green replaces it, or there would be nothing to put back.
  if (!_greenScreen) {
    _greenScreen = true;
    if (_usingFog) rs.fog = false;
    if (cam) {
      _previousColor = cam->backgroundColor;
      cam->backgroundColor = Color{0, 1, 0, 1};
    }
  } else {
    _greenScreen = false;
    if (_usingFog) rs.fog = true;
    if (cam) cam->backgroundColor = _previousColor;
  }
  // Read after the switch, so the trace reports the colour now in force.
  const Color bg = cam ? cam->backgroundColor : Color{};
  Trace::Line("debug")
      .Str("op", "greenScreen")
      .Bool("on", _greenScreen)
      .Bool("fog", rs.fog)
      .Raw("background", "[" + NumberText(bg.r) + "," + NumberText(bg.g) + "," + NumberText(bg.b) + "," +
                             NumberText(bg.a) + "]")
      .Emit();
}

// Each slider supplies its own range, and missing sliders are skipped. Positions pass false for
// pWrap, since adding 360 to a coordinate would change the place it names.
void DebugTool::SetSliders(Slider* pX, Slider* pY, Slider* pZ, Vec3 pValues, bool pWrap) {
  Slider* sliders[3] = {pX, pY, pZ};
  for (int i = 0; i < 3; ++i) {
    if (Slider* s = sliders[i])
      s->SetValue(pWrap ? WrapToRange(pValues[i], s->minValue, s->maxValue) : pValues[i]);
  }
}

// All or nothing: values gather in a local and reach pOut after the third parse. With "1", "x" and
// "3" typed the result is false and pOut is untouched, so a half-typed entry cannot move the
// camera.
bool DebugTool::ReadFields(TextInput* pX, TextInput* pY, TextInput* pZ, Vec3& pOut) const {
  TextInput* fields[3] = {pX, pY, pZ};
  Vec3 v{0};
  for (int i = 0; i < 3; ++i) {
    if (!fields[i] || !ParseNumber(fields[i]->text, v[i])) return false;
  }
  pOut = v;
  return true;
}

void DebugTool::LateUpdate() {
  // Without the wait for _selected, the next frame would overwrite the text being typed.
  if (!Shown(cameraSettingsScreen) || _selected) return;
  CustomCamera* rig = CustomCamera::instance();
  if (!rig) return;
  const Vec3 p = rig->object().node().position();
  TextInput* pos[3] = {xPosInputfield.Get(), yPosInputfield.Get(), zPosInputfield.Get()};
  for (int i = 0; i < 3; ++i) {
    if (pos[i]) pos[i]->SetText(NumberText(p[i]));
  }
  // A change event raised by setting a slider would come back through ChangeCameraPosWithSlider()
  // and move the rig again. The flag is raised right afterwards so that real drags get through.
  _sliderCallback = false;
  SetSliders(xPosSlider.Get(), yPosSlider.Get(), zPosSlider.Get(), p, false);
  _sliderCallback = true;
  if (Camera* cam = DebugCamera()) {
    // Rotation is refreshed in the text fields alone; the rotation sliders are set by Start() and
    // ChangeCameraRotation().
    const Vec3 e = cam->object().node().eulerAngles();
    TextInput* rot[3] = {xRotInputfield.Get(), yRotInputfield.Get(), zRotInputfield.Get()};
    for (int i = 0; i < 3; ++i) {
      if (rot[i]) rot[i]->SetText(NumberText(e[i]));
    }
  }
}

void DebugTool::ChangeCameraPos() {
  Vec3 p;
  if (!ReadFields(xPosInputfield.Get(), yPosInputfield.Get(), zPosInputfield.Get(), p)) return;
  _sliderCallback = false;
  SetSliders(xPosSlider.Get(), yPosSlider.Get(), zPosSlider.Get(), p, false);
  _sliderCallback = true;
  if (CustomCamera* rig = CustomCamera::instance()) {
    rig->object().node().SetPosition(p);
    rig->UpdateCam();
  }
  Trace::Line("debug")
      .Str("op", "cameraPosition")
      .Raw("typed", Json3(p))
      .Raw("sliders", Json3(SliderValues(xPosSlider.Get(), yPosSlider.Get(), zPosSlider.Get())))
      .Emit();
}

void DebugTool::ChangeCameraPosWithSlider() {
  if (!_sliderCallback) return;
  const Slider* s[3] = {xPosSlider.Get(), yPosSlider.Get(), zPosSlider.Get()};
  // SetPosition() takes the whole vector, and a missing slider would leave its axis without a
  // value.
  if (!s[0] || !s[1] || !s[2]) return;
  if (CustomCamera* rig = CustomCamera::instance()) {
    rig->object().node().SetPosition({s[0]->GetValue(), s[1]->GetValue(), s[2]->GetValue()});
    rig->UpdateCam();
  }
}

void DebugTool::ChangeCameraRotation() {
  Vec3 e;
  if (!ReadFields(xRotInputfield.Get(), yRotInputfield.Get(), zRotInputfield.Get(), e)) return;
  _sliderCallback = false;
  // The sliders get wrapped angles, the camera the typed ones. Typing 350 can put a slider at -10,
  // which is the same orientation, so the trace below may show different numbers for one rotation.
  SetSliders(xRotSlider.Get(), yRotSlider.Get(), zRotSlider.Get(), e, true);
  _sliderCallback = true;
  Camera* cam = DebugCamera();
  if (cam) cam->object().node().SetEulerAngles(e);
  if (CustomCamera* rig = CustomCamera::instance()) rig->UpdateCam();
  Trace::Line("debug")
      .Str("op", "cameraRotation")
      .Raw("typed", Json3(e))
      .Raw("sliders", Json3(SliderValues(xRotSlider.Get(), yRotSlider.Get(), zRotSlider.Get())))
      .Raw("camera", Json3(cam ? cam->object().node().eulerAngles() : Vec3{0}))
      .Emit();
}

void DebugTool::ChangeCameraRotationWithSlider() {
  if (!_sliderCallback) return;
  const Slider* s[3] = {xRotSlider.Get(), yRotSlider.Get(), zRotSlider.Get()};
  if (!s[0] || !s[1] || !s[2]) return;
  if (Camera* cam = DebugCamera())
    cam->object().node().SetEulerAngles({s[0]->GetValue(), s[1]->GetValue(), s[2]->GetValue()});
  if (CustomCamera* rig = CustomCamera::instance()) rig->UpdateCam();
}

// Governs input, not display: LateUpdate() goes on refreshing the open camera page after Play()
// has locked its controls.
void DebugTool::SetCameraControlsInteractable(bool pOn) {
  for (TextInput* t : {xPosInputfield.Get(), yPosInputfield.Get(), zPosInputfield.Get(), xRotInputfield.Get(),
                       yRotInputfield.Get(), zRotInputfield.Get()}) {
    if (t) t->interactable = pOn;
  }
  for (Slider* s : {xPosSlider.Get(), yPosSlider.Get(), zPosSlider.Get(), xRotSlider.Get(), yRotSlider.Get(),
                    zRotSlider.Get()}) {
    if (s) s->interactable = pOn;
  }
}

void DebugTool::Title() {
  SetCameraControlsInteractable(true);
}
void DebugTool::Play() {
  SetCameraControlsInteractable(false);
}

void RegisterDebugTool() {
  RegisterComponent<DebugTool>("DebugTool");
  // The panel's fields and sliders pass their value with the event; the operations read the fields
  // themselves, so any arguments are let through and not used.
  auto bind = [](const char* pName, void (DebugTool::*pOperation)()) {
    // pName is kept as a bare pointer, so it must outlive the binding, as the string literals
    // below do. The instance is looked up at each call, so names can be registered before the
    // panel exists.
    Bindings::Current().Register(std::string("DebugTool.") + pName, [pName, pOperation](const BindingCall&) {
      if (DebugTool* d = DebugTool::instance())
        (d->*pOperation)();
      else
        Log::Warning(std::string("DebugTool.") + pName + ": no debug panel (run with --debug)");
    });
  };
  bind("OnDebugBtn", &DebugTool::OnDebugBtn);
  bind("OnCloseDebugConsoleBtn", &DebugTool::OnCloseDebugConsoleBtn);
  bind("OnLevelSettingsBtn", &DebugTool::OnLevelSettingsBtn);
  bind("OnColorSettingsBtn", &DebugTool::OnColorSettingsBtn);
  bind("OnCameraSettingsBtn", &DebugTool::OnCameraSettingsBtn);
  bind("OnSelectLevelBtn", &DebugTool::OnSelectLevelBtn);
  bind("OnMaxCoinBtn", &DebugTool::OnMaxCoinBtn);
  bind("OnRatingPopupBtn", &DebugTool::OnRatingPopupBtn);
  bind("OnSquareCrossPromoBtn", &DebugTool::OnSquareCrossPromoBtn);
  bind("OnTestMediationBtn", &DebugTool::OnTestMediationBtn);
  bind("OnBtnGreenScreen", &DebugTool::OnBtnGreenScreen);
  bind("ChangeCameraPos", &DebugTool::ChangeCameraPos);
  bind("ChangeCameraPosWithSlider", &DebugTool::ChangeCameraPosWithSlider);
  bind("ChangeCameraRotation", &DebugTool::ChangeCameraRotation);
  bind("ChangeCameraRotationWithSlider", &DebugTool::ChangeCameraRotationWithSlider);
  // This pair has to follow a field's focus: the first halts the read-back in LateUpdate(), the
  // second resumes it.
  bind("OnSelect", &DebugTool::OnSelect);
  bind("OnDeselect", &DebugTool::OnDeselect);
}
