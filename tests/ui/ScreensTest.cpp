// The game's screens over the real layout: which screen shows in each state, the loading gauge, the
// privacy control, the black cover's timing and the red flash, the texts in each language, the
// toggles and the controls that lead on. The HUD, the tutorial and the end-of-level screen have
// files of their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflect.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "services/Advertisement.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/JuicyButton.h"
#include "ui/LevelDisplay.h"

using namespace engine;

TEST_F(ScreensFixture, TheLayoutLoadsWithKnownBindingsAndDrawsTheTitleAndHud) {
  Load();
  Frames(2);
  std::string error;
  EXPECT_TRUE(Layouts::CheckBindings(*world.FindPath("UI"), &error)) << error;
  UiSystem system;
  UiDrawList list;
  system.BuildDrawList(list);
  EXPECT_GT(list.quads.size(), 20u);
  // A tap on the title screen away from its controls reaches the play area.
  const UiHit hit = system.HitTest({540, 900});
  ASSERT_NE(hit.element, nullptr);
  EXPECT_EQ(hit.element->name(), "Surface");
  // The main layer the shops switch off, and a coin counter for the shop to keep up to date.
  ASSERT_NE(ui().mainCanvas.Get(), nullptr);
  EXPECT_EQ(&ui().mainCanvas->object(), world.FindPath("UI/Main"));
  ASSERT_NE(ui().shopCoinTxt.Get(), nullptr);
  ui().UpdateCoins(1234);
  EXPECT_EQ(ui().shopCoinTxt->GetText(), "1234");
}

TEST_F(ScreensFixture, TheLoadingGaugeFillsLinearlyOverTwentySecondsUntilTheTitle) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load();
  Frames(2);
  auto* fill = At("Loading/Safe/Bar/Fill")->GetComponent<UiImage>();
  fill->SetFillAmount(0.2f);
  gm().Loading();
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_FALSE(Shown("Title"));
  Seconds(5);
  EXPECT_NEAR(fill->GetFillAmount(), 0.4f, 0.01f) << "from where it was to full: 0.8 in 20 s";
  Seconds(10);
  EXPECT_NEAR(fill->GetFillAmount(), 0.8f, 0.01f);
  Seconds(6);
  EXPECT_FLOAT_EQ(fill->GetFillAmount(), 1.0f);
  EXPECT_TRUE(Shown("Loading")) << "nothing but the title screen takes it away";
  gm().Title();
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_TRUE(Shown("Title"));
}

TEST_F(ScreensFixture, ThePrivacyControlOpensTheConsentPromptAndTheJoystickTakesItsPresses) {
  const std::string trace = ::testing::TempDir() + "screens_gdpr_" + std::to_string(::getpid()) + ".jsonl";
  ASSERT_TRUE(Trace::Open(trace));
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load();
  Frames(2);
  At("Title/Safe/Privacy")->GetComponent<Button>()->Click();
  Trace::Close();
  std::ifstream in(trace);
  int prompts = 0;
  for (std::string line; std::getline(in, line);) {
    prompts += line.find(R"("kind":"crosspromo","op":"ShowGdpr")") != std::string::npos ? 1 : 0;
  }
  std::remove(trace.c_str());
  EXPECT_EQ(prompts, 1);

  // The play area's joystick is what a press on it reaches in play (on the title, the title's own
  // buttons in that corner come first).
  SceneObject* stick = world.FindPath("UI/PlayArea/Safe/Joystick");
  ASSERT_NE(stick, nullptr);
  const Vec2 centre = stick->GetComponent<RectNode>()->ScreenRect().center();
  UiSystem system;
  gm().Play();
  const UiHit hit = system.HitTest(centre);
  ASSERT_NE(hit.control, nullptr);
  EXPECT_EQ(&hit.control->object(), stick) << hit.element->Path();
  // Pushed halfway to the right of its centre, it reads half right and its handle follows.
  auto* joystick = stick->GetComponent<Joystick>();
  const float radius = stick->GetComponent<RectNode>()->ScreenRect().width / 2;
  engine->input().InjectDown(centre);
  Frames(1);
  engine->input().InjectMove(centre + Vec2(radius / 2, 0));
  Frames(1);
  engine->input().InjectUp(centre + Vec2(radius / 2, 0));
  Frames(1);
  EXPECT_NEAR(joystick->Horizontal(), 0.5f, 0.02f);
}

TEST_F(ScreensFixture, ScreensFollowTheGameStates) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load();
  Frames(2);
  EXPECT_TRUE(Shown("Title"));
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_FALSE(Shown("LevelComplete"));
  EXPECT_TRUE(world.FindPath("UI/PlayArea")->GetComponent<Canvas>()->isOn());

  gm().Play();
  EXPECT_FALSE(Shown("Title"));
  EXPECT_TRUE(Shown("HUD"));

  gm().Gameover();
  auto* over = At("Gameover")->GetComponent<FadeGroup>();
  EXPECT_TRUE(Shown("Gameover"));
  EXPECT_FALSE(over->interactable);
  EXPECT_FALSE(world.FindPath("UI/PlayArea")->GetComponent<Canvas>()->isOn());
  Seconds(2.4f);
  EXPECT_FALSE(over->interactable);
  Seconds(0.2f);  // 2.5 s in: faded in and interactive, the HUD hidden and back at full opacity
  EXPECT_TRUE(over->interactable);
  EXPECT_FLOAT_EQ(over->alpha, 1);
  EXPECT_FALSE(Shown("HUD"));
  EXPECT_FLOAT_EQ(At("HUD")->GetComponent<FadeGroup>()->alpha, 1);

  // The game-over control leads back to the title behind the black cover.
  At("Gameover/Safe/Retry")->GetComponent<Button>()->Click();
  Seconds(0.3f);
  EXPECT_EQ(gm().state, GameState::Title);
  EXPECT_TRUE(Shown("Title"));
  EXPECT_FALSE(Shown("Gameover"));
  EXPECT_TRUE(Shown("HUD"));

  // Retry hid itself after its press; the next game over offers it again and it leads on again.
  EXPECT_FALSE(Shown("Gameover/Safe/Retry"));
  gm().Play();
  gm().Gameover();
  Seconds(2.6f);
  ASSERT_TRUE(Shown("Gameover/Safe/Retry"));
  EXPECT_TRUE(over->interactable);
  At("Gameover/Safe/Retry")->GetComponent<Button>()->Click();
  Seconds(0.3f);
  EXPECT_EQ(gm().state, GameState::Title);
}

TEST_F(ScreensFixture, ALevelLeftDuringItsEndOfLevelFadeLeavesTheNextLevelsScreensAlone) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load(true);
  Frames(2);
  gm().Play();
  gm().LevelComplete();
  Seconds(0.9f);  // the HUD is fading out, the end-of-level screen not yet in
  gm().Reset();   // as the debug panel's level jump does
  Seconds(3.0f);  // well past where the end-of-level fade would have completed
  EXPECT_EQ(gm().state, GameState::Title);
  EXPECT_FALSE(Shown("LevelComplete"));
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_FLOAT_EQ(At("HUD")->GetComponent<FadeGroup>()->alpha, 1);
  EXPECT_FALSE(Tweens::Current().IsTweening(&At("LevelComplete/Safe/Multiplier/Pointer")->node()));
  EXPECT_EQ(ui().endOfLevel().multiplier(), 0) << "the pointer never swung";
}

// ---- level strip

TEST_F(ScreensFixture, BlackCoverIsBlackFromAQuarterToHalfASecondAndGoneAtThreeQuarters) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load();
  Frames(2);
  for (bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback ? "with a callback" : "without a callback");
    SceneObject* cover = world.FindPath("UI/Covers/BlackScreen");
    int calls = 0;
    int calledAtFrame = -1;
    int frame = 0;
    ui().FadeBlackScreen(withCallback ? std::function<void()>([&] {
      ++calls;
      calledAtFrame = frame;
    })
                                      : std::function<void()>());
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FLOAT_EQ(ui().blackScreenAlpha(), 0);
    for (frame = 1; frame <= 14; ++frame) Frames(1);
    EXPECT_EQ(calls, 0);  // 0.23 s
    EXPECT_LT(ui().blackScreenAlpha(), 1);
    for (; frame <= 16; ++frame) Frames(1);
    if (withCallback) {
      EXPECT_EQ(calls, 1);
      EXPECT_EQ(calledAtFrame, 15);  // the frame that reaches 0.25 s
    }
    EXPECT_FLOAT_EQ(ui().blackScreenAlpha(), 1);
    EXPECT_FLOAT_EQ(cover->GetComponent<UiImage>()->GetAlpha(), 1);
    Seconds(0.2f);  // 0.47 s: still black
    EXPECT_FLOAT_EQ(ui().blackScreenAlpha(), 1);
    Seconds(0.15f);  // 0.62 s: clearing
    EXPECT_LT(ui().blackScreenAlpha(), 1);
    EXPECT_GT(ui().blackScreenAlpha(), 0);
    Seconds(0.15f);  // 0.77 s: clear and hidden
    EXPECT_FLOAT_EQ(ui().blackScreenAlpha(), 0);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(calls, withCallback ? 1 : 0);
  }
}

TEST_F(ScreensFixture, RedFlashGoesToHalfAndBackThenHides) {
  Load();
  Frames(2);
  ui().FlashRedScreen();
  SceneObject* flash = world.FindPath("UI/Covers/RedScreen");
  EXPECT_TRUE(flash->activeSelf());
  Seconds(0.2f);
  EXPECT_NEAR(flash->GetComponent<UiImage>()->GetAlpha(), 0.5f, 0.02f);
  Seconds(0.25f);
  EXPECT_FALSE(flash->activeSelf());
}

// ---- HUD

struct LanguageCase {
  const char* language;
  const char* tapToPlay;
  const char* remaining;
  const char* bonus;
};

namespace {
void ExpectTextsOf(ScreensFixture& f, const LanguageCase& c) {
  engine::Strings strings(c.language);
  engine::Strings::Scope stringsScope(strings);
  f.Load();
  EXPECT_EQ(strings.language(), c.language);
  EXPECT_EQ(f.TextAt("Title/Safe/TapHint/Label"), c.tapToPlay);
  EXPECT_EQ(f.TextAt("LevelComplete/Safe/Continue/Multiplier"), c.bonus);
  f.ui().UpdateRemaingObjects(5);
  EXPECT_EQ(f.TextAt("HUD/Safe/Remaining"), c.remaining);
  f.ui().UpdateGainedCoins(120);
  EXPECT_EQ(f.TextAt("LevelComplete/Safe/Won/Amount"), "+120");
}
}  // namespace

TEST_F(ScreensFixture, TextsAreEnglishByDefault) {
  ExpectTextsOf(*this, {"en", "TAP TO PLAY", "5 objects left   ", "BONUS x2"});
}

TEST_F(ScreensFixture, TextsAreChineseInChinese) {
  ExpectTextsOf(*this, {"zh", "点击开始", "5 残留物体   ", "奖励 x2"});
}

TEST_F(ScreensFixture, TogglesShowTheStoredSettingsAndFlipThem) {
  store.SetInt("Mute", 1);
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load();
  Frames(2);
  auto* sound = At("Title/Safe/Settings/Sound")->GetComponent<UiImage>();
  auto* haptics = At("Title/Safe/Settings/Haptics")->GetComponent<UiImage>();
  EXPECT_EQ(sound->GetPicture(), "sound_off");
  EXPECT_EQ(haptics->GetPicture(), "haptics_on");

  At("Title/Safe/Settings/Sound")->GetComponent<Button>()->Click();
  EXPECT_EQ(sound->GetPicture(), "sound_on");
  EXPECT_FALSE(gm().mute());
  EXPECT_EQ(store.GetInt("Mute", -1), 0);
  At("Title/Safe/Settings/Haptics")->GetComponent<Button>()->Click();
  EXPECT_EQ(haptics->GetPicture(), "haptics_off");
  EXPECT_FALSE(gm().haptics());

  // Asked while the title screen is hidden, it is shown first.
  gm().Play();
  ASSERT_FALSE(Shown("Title"));
  ui().UpdateMuteToggle(true);
  EXPECT_TRUE(Shown("Title"));
  EXPECT_EQ(sound->GetPicture(), "sound_off");
}
