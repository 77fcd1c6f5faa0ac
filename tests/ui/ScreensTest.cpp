// The game's screens over the real layout: which screen shows in each state, the first-run
// tutorial, the level strip, the multiplier bands and pointer, the black cover's timing, the
// gauge and remaining counter, the toggles and the controls that lead on.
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

namespace {
std::string TextAt(ScreensFixture& f, const std::string& pPath) {
  SceneObject* o = f.At(pPath);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->GetText() : "<no text>";
}
}  // namespace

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

TEST_F(ScreensFixture, FreshStartRunsTheTwoStepTutorialOnceAndStoresIt) {
  Load();
  Frames(2);  // start-up at the end of the first frame enters Title
  ASSERT_EQ(gm().state, GameState::Title);
  EXPECT_TRUE(ui().tuto());
  EXPECT_FALSE(Shown("Title"));
  EXPECT_TRUE(Shown("Tutorial/Step0"));
  EXPECT_FALSE(Shown("Tutorial/Step1"));

  // A tap at step 0 starts the level but leaves the tutorial where it is.
  gm().Play();
  ui().TutoTapDone();
  EXPECT_EQ(ui().tutoStep(), 0);
  EXPECT_TRUE(Shown("Tutorial/Step0"));

  ui().TutoSwipeDone();
  EXPECT_FALSE(Shown("Tutorial/Step0"));
  EXPECT_TRUE(Shown("Tutorial/Step1"));
  ui().TutoSwipeDone();  // a second drag does not skip the tap step
  EXPECT_EQ(ui().tutoStep(), 1);
  EXPECT_FALSE(store.Has(UIManager::TUTO_DONE));

  ui().TutoTapDone();
  EXPECT_FALSE(ui().tuto());
  EXPECT_FALSE(Shown("Tutorial"));
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_EQ(store.GetInt(UIManager::TUTO_DONE, 0), 1);

  // The next start of the app shows the title screen and no tutorial.
  world.Clear();
  Load();
  Frames(2);
  EXPECT_FALSE(ui().tuto());
  EXPECT_TRUE(Shown("Title"));
  EXPECT_FALSE(Shown("Tutorial"));
}

TEST_F(ScreensFixture, TutorialsOfOneOrThreeStepsEndOnTheFirstDragOrNever) {
  struct Case {
    int steps;
    bool endsAfterDrag;
    bool endsAfterTap;
  } cases[] = {{1, true, true}, {2, false, true}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.steps) + " steps");
    world.Clear();
    store.Delete(UIManager::TUTO_DONE);
    Load();
    SceneObject* extra = world.CreateObject("Step2", &At("Tutorial")->node());
    extra->SetActive(false);
    std::vector<Ref<SceneObject>> steps = {At("Tutorial/Step0"), At("Tutorial/Step1"), extra};
    steps.resize(static_cast<size_t>(c.steps));
    ui().tutoSteps = steps;
    Frames(2);  // Title starts the tutorial
    ASSERT_TRUE(ui().tuto());
    gm().Play();
    ui().TutoSwipeDone();
    EXPECT_EQ(!ui().tuto(), c.endsAfterDrag);
    ui().TutoTapDone();
    EXPECT_EQ(!ui().tuto(), c.endsAfterTap);
    EXPECT_EQ(store.Has(UIManager::TUTO_DONE), c.endsAfterTap);
    EXPECT_EQ(Shown("Tutorial"), !c.endsAfterTap);
    if (c.steps == 3) {
      // Stuck at the third step for the rest of the run: only steps 0 and 1 advance.
      EXPECT_EQ(ui().tutoStep(), 2);
      EXPECT_TRUE(extra->activeSelf());
      EXPECT_FALSE(Shown("Tutorial/Step1"));
      for (int i = 0; i < 3; ++i) {
        ui().TutoSwipeDone();
        ui().TutoTapDone();
      }
      EXPECT_EQ(ui().tutoStep(), 2);
      EXPECT_TRUE(ui().tuto());
    }
  }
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
  EXPECT_EQ(ui().multiplier(), 0) << "the pointer never swung";
}

// ---- level strip

namespace {
/// A strip of `pCount` cells (plus the bonus cell) drawn as text: "[3]" selected, "2." completed,
/// "4" still to come, "*" the star.
struct StripFixture : ScreensFixture {
  void LoadStrip(bool pBonusCell, bool pBonusActive) {
    store.SetInt("IsBonusLevelActive", pBonusActive ? 1 : 0);
    const std::string layout = R"({"objects": [
      {"name": "Levels", "components": [{"type": "LevelManager", "levelDesign": "NoSuchDesign"}]},
      {"name": "UI", "components": [{"type": "UIManager", "sampleLevelDisplay": "UI/Strip/Cell",
        "levelDisplayCount": 5, "addBonusLevelDisplay": )" +
                               std::string(pBonusCell ? "true" : "false") + R"(,
        "levelDisplayBaseColor": [0, 0, 1, 1], "levelDisplaySelectedColor": [1, 1, 0, 1],
        "levelDisplayCompletedColor": [0, 1, 0, 1]}],
       "children": [{"name": "Strip", "children": [{"name": "Cell",
         "components": [{"type": "LevelDisplay", "leveltxt": "UI/Strip/Cell/Number", "fillImg": "UI/Strip/Cell",
                         "starImg": "UI/Strip/Cell/Star"}, {"type": "RectNode"}, {"type": "Image"}],
         "children": [{"name": "Number", "components": [{"type": "RectNode"}, {"type": "Text"}]},
                      {"name": "Star", "active": false}]}]}]}]})";
    std::string error;
    ASSERT_NE(Layouts::LoadFromText(world, "Strip", layout, false, &error), nullptr) << error;
    Frames(1);
  }
  std::string Strip() {
    std::string out;
    for (const auto& ref : ui().levelDisplays()) {
      LevelDisplay* d = ref.Get();
      const Color c = d->fillImg->GetColor();
      const bool star = d->starImg->activeSelf();
      std::string cell = star ? "*" : d->leveltxt->GetText();
      if (c == Color{1, 1, 0, 1})
        cell = "[" + cell + "]";
      else if (c == Color{0, 1, 0, 1})
        cell += ".";
      out += (out.empty() ? "" : " ") + cell;
    }
    return out;
  }
};
}  // namespace

TEST_F(StripFixture, FiveCellsAndTheBonusCell) {
  struct Case {
    int level;
    bool bonusActive;
    const char* shown;
  };
  const Case cases[] = {
      {1, false, "[1] 2 3 4 5 *"},
      {3, false, "1. 2. [3] 4 5 *"},
      {5, false, "1. 2. 3. 4. [5] *"},
      {5, true, "1. 2. 3. 4. 5. [*]"},
      {6, false, "[6] 7 8 9 10 *"},
      {10, false, "6. 7. 8. 9. [10] *"},
      {10, true, "6. 7. 8. 9. 10. [*]"},
      {11, false, "[11] 12 13 14 15 *"},
      // The highest level number: the cells after it hold it too, never a wrapped-round number.
      {2147483647, false, "2147483646. [2147483647] 2147483647 2147483647 2147483647 *"},
  };
  for (const Case& c : cases) {
    world.Clear();
    LoadStrip(true, c.bonusActive);
    ASSERT_EQ(ui().levelDisplays().size(), 6u);
    ui().SetLevelDisplays(c.level);
    EXPECT_EQ(Strip(), c.shown) << "level " << c.level << (c.bonusActive ? " (bonus)" : "");
  }
}

TEST_F(StripFixture, FiveCellsWithoutTheBonusCell) {
  LoadStrip(false, false);
  ASSERT_EQ(ui().levelDisplays().size(), 5u);
  EXPECT_EQ(world.FindPath("UI/Strip")->node().children().size(), 5u);  // the template itself is gone
  ui().SetLevelDisplays(5);
  EXPECT_EQ(Strip(), "1. 2. 3. 4. [5]");
  ui().SetLevelDisplays(7);
  EXPECT_EQ(Strip(), "6. [7] 8 9 10");
}

// ---- end of level

TEST(Multiplier, BandsByDistanceFromTheCentre) {
  struct Case {
    float z;
    int32_t expected;
  };
  const Case cases[] = {{0, 4},   {8.5f, 4},   {10, 3},     {23.5f, 3}, {24, 2}, {40, 2},
                        {350, 3}, {351.5f, 4}, {336.5f, 3}, {336, 2},   {320, 2}};
  for (const Case& c : cases) EXPECT_EQ(UIManager::MultiplierAt(c.z, 40), c.expected) << c.z << " degrees";
}

TEST_F(ScreensFixture, EndOfLevelScreenFadesInThenSwingsThePointerAndTheClaimStaysInertWithoutVideo) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load(true);
  Frames(2);
  gm().Play();
  gm().LevelComplete();
  auto* screen = At("LevelComplete")->GetComponent<FadeGroup>();
  EXPECT_TRUE(Shown("LevelComplete"));
  EXPECT_FALSE(screen->interactable);
  EXPECT_FLOAT_EQ(screen->alpha, 0);
  EXPECT_TRUE(Shown("LevelComplete/Safe/Claim"));
  EXPECT_TRUE(Shown("LevelComplete/Safe/NoThanks"));
  EXPECT_FALSE(Shown("LevelComplete/Safe/Continue"));
  EXPECT_TRUE(Shown("LevelComplete/Safe/Claim/Unavailable"));  // no video is ready
  EXPECT_FALSE(world.FindPath("UI/PlayArea")->GetComponent<Canvas>()->isOn());
  EXPECT_EQ(At("HUD/Safe/Top/Gauge/FillArea/Fill")->GetComponent<UiImage>()->GetColor(),
            ui().progressionJaugeCompleteColor);

  Node& pointer = At("LevelComplete/Safe/Multiplier/Pointer")->node();
  const float start = pointer.eulerAngles().z;
  EXPECT_NEAR(start, 360 - ui().pointerMaxRotation.z, 1e-3f);
  Seconds(1.0f);
  EXPECT_LT(At("HUD")->GetComponent<FadeGroup>()->alpha, 1);  // the HUD fades from 0.75 s
  Seconds(1.15f);                                             // 2.15 s: still fading in
  EXPECT_FALSE(screen->interactable);
  EXPECT_NEAR(pointer.eulerAngles().z, start, 1e-3f);
  EXPECT_EQ(ui().multiplier(), 0);
  Seconds(0.25f);  // 2.4 s: interactive, the HUD hidden, the pointer moving
  EXPECT_TRUE(screen->interactable);
  EXPECT_FALSE(Shown("HUD"));
  EXPECT_GT(std::abs(pointer.eulerAngles().z - start), 1.0f);

  // The labels and the claim follow the pointer at every step.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const int32_t m = UIManager::MultiplierAt(pointer.eulerAngles().z, ui().pointerMaxRotation.z);
    ASSERT_EQ(ui().multiplier(), m);
    ASSERT_EQ(TextAt(*this, "LevelComplete/Safe/Claim/Multiplier"), "x" + std::to_string(m));
    ASSERT_EQ(TextAt(*this, "LevelComplete/Safe/Continue/Multiplier"), "BONUS x" + std::to_string(m));
  }

  // Without a ready video a press on the claim does nothing: the pointer swings on.
  At("LevelComplete/Safe/Claim")->GetComponent<Button>()->Click();
  const float before = pointer.eulerAngles().z;
  Frames(3);
  EXPECT_NE(pointer.eulerAngles().z, before);
  EXPECT_TRUE(Shown("LevelComplete/Safe/Claim"));
  EXPECT_TRUE(ui().CallsOf("PauseTapTimingPointer").empty());

  // A video becoming ready lifts the overlay.
  BrellowTools::NiloManager::Advertisement* ads = BrellowTools::NiloManager::Advertisement::Instance();
  ASSERT_NE(ads, nullptr);
  ads->OnRewardedVideoAvailable.Raise();
  EXPECT_FALSE(Shown("LevelComplete/Safe/Claim/Unavailable"));

  // The pointer pauses and resumes where it stood.
  ui().PauseTapTimingPointer();
  const float paused = pointer.eulerAngles().z;
  const int32_t frozen = ui().multiplier();
  Frames(10);
  EXPECT_FLOAT_EQ(pointer.eulerAngles().z, paused);
  EXPECT_EQ(ui().multiplier(), frozen);
  ui().ResumeTapTimingPointer();
  Frames(2);
  EXPECT_NE(pointer.eulerAngles().z, paused);

  // No thanks leads on: behind the cover the title of the next level comes back, the pointer stops.
  At("LevelComplete/Safe/NoThanks")->GetComponent<Button>()->Click();
  Seconds(0.3f);
  EXPECT_EQ(gm().state, GameState::Title);
  EXPECT_TRUE(Shown("Title"));
  EXPECT_FALSE(Shown("LevelComplete"));
  EXPECT_TRUE(world.FindPath("UI/PlayArea")->GetComponent<Canvas>()->isOn());
  EXPECT_FALSE(Tweens::Current().IsTweening(&pointer));
  EXPECT_FLOAT_EQ(At("HUD/Safe/Top/Gauge")->GetComponent<Slider>()->GetValue(), 0);
  EXPECT_EQ(At("HUD/Safe/Top/Gauge/FillArea/Fill")->GetComponent<UiImage>()->GetColor(),
            ui().progressionJaugeBaseColor);
}

TEST_F(ScreensFixture, AClaimShowsTheAfterClaimControlAndStopsThePointer) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load(true);
  Frames(2);
  gm().Play();
  gm().LevelComplete();
  Seconds(2.5f);
  ui().PauseTapTimingPointer();
  const int32_t m = ui().multiplier();
  ASSERT_GE(m, 2);
  ui().OnBtnClaim();
  EXPECT_FALSE(Shown("LevelComplete/Safe/Claim"));
  EXPECT_FALSE(Shown("LevelComplete/Safe/NoThanks"));
  EXPECT_TRUE(Shown("LevelComplete/Safe/Continue"));
  EXPECT_EQ(TextAt(*this, "LevelComplete/Safe/Continue/Multiplier"), "BONUS x" + std::to_string(m));
  EXPECT_FALSE(Tweens::Current().IsTweening(&At("LevelComplete/Safe/Multiplier/Pointer")->node()));
}

// ---- covers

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

TEST_F(ScreensFixture, GaugeRevealsTheRemainingCounterFromSixtyFivePercentUntilTheReset) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load();
  Frames(2);
  auto* gauge = At("HUD/Safe/Top/Gauge")->GetComponent<Slider>();
  ui().UpdateRemaingObjects(5);
  ui().UpdateProgressionJauge(0.64f);
  EXPECT_FALSE(Shown("HUD/Safe/Remaining"));
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(gauge->GetValue(), 0.64f);
  ui().UpdateProgressionJauge(0.65f);
  EXPECT_TRUE(Shown("HUD/Safe/Remaining"));
  ui().UpdateProgressionJauge(0.8f);  // the movement to 0.65 jumps to its end first
  EXPECT_FLOAT_EQ(gauge->GetValue(), 0.65f);
  ui().UpdateProgressionJauge(0.3f);
  EXPECT_TRUE(Shown("HUD/Safe/Remaining"));
  EXPECT_EQ(TextAt(*this, "HUD/Safe/Remaining"), "5 objects left   ");
  ui().UpdateRemaingObjects(-2);
  EXPECT_EQ(TextAt(*this, "HUD/Safe/Remaining"), "0 objects left   ");

  ui().UpdateCoins(1234567);
  EXPECT_EQ(TextAt(*this, "HUD/Safe/Top/Coins/Amount"), "1234567");
  ui().UpdateGainedCoins(120);
  EXPECT_EQ(TextAt(*this, "LevelComplete/Safe/Won/Amount"), "+120");

  gm().Reset();
  Seconds(0.3f);
  EXPECT_FALSE(Shown("HUD/Safe/Remaining"));
  EXPECT_FLOAT_EQ(gauge->GetValue(), 0);
}

// The screens show the texts of the language of the run: the layout's and those the manager writes.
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
  EXPECT_EQ(TextAt(f, "Title/Safe/TapHint/Label"), c.tapToPlay);
  EXPECT_EQ(TextAt(f, "LevelComplete/Safe/Continue/Multiplier"), c.bonus);
  f.ui().UpdateRemaingObjects(5);
  EXPECT_EQ(TextAt(f, "HUD/Safe/Remaining"), c.remaining);
  f.ui().UpdateGainedCoins(120);
  EXPECT_EQ(TextAt(f, "LevelComplete/Safe/Won/Amount"), "+120");
}
}  // namespace

TEST_F(ScreensFixture, TextsAreEnglishByDefault) {
  ExpectTextsOf(*this, {"en", "TAP TO PLAY", "5 objects left   ", "BONUS x2"});
}

TEST_F(ScreensFixture, TextsAreChineseInChinese) {
  ExpectTextsOf(*this, {"zh", "点击开始", "5 残留物体   ", "奖励 x2"});
}

// A long run keeps a bounded record of the screens' calls: the latest ones, in order.
TEST_F(ScreensFixture, TheCallRecordKeepsTheLatestCallsInOrder) {
  Load();
  Frames(2);
  const int total = 3 * static_cast<int>(UIManager::kKeptCalls) + 7;
  for (int i = 1; i <= total; ++i) ui().UpdateCoins(i);
  const auto& calls = ui().calls();
  ASSERT_GE(calls.size(), UIManager::kKeptCalls);
  ASSERT_LT(calls.size(), 2 * UIManager::kKeptCalls);
  for (size_t k = 0; k < UIManager::kKeptCalls; ++k) {
    const UIManager::Call& c = calls[calls.size() - 1 - k];
    ASSERT_EQ(c.op, "UpdateCoins");
    ASSERT_EQ(c.args, "[" + std::to_string(total - static_cast<int>(k)) + "]");
  }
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
