// The HUD over the real layout (and a strip of its own): the level strip's cells around the level,
// with and without the bonus cell; the gauge, the remaining counter it reveals, and the coin texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/LevelDisplay.h"

using namespace engine;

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
    for (const auto& ref : ui().hud().levelDisplays()) {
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
    ASSERT_EQ(ui().hud().levelDisplays().size(), 6u);
    ui().SetLevelDisplays(c.level);
    EXPECT_EQ(Strip(), c.shown) << "level " << c.level << (c.bonusActive ? " (bonus)" : "");
  }
}

TEST_F(StripFixture, FiveCellsWithoutTheBonusCell) {
  LoadStrip(false, false);
  ASSERT_EQ(ui().hud().levelDisplays().size(), 5u);
  EXPECT_EQ(world.FindPath("UI/Strip")->node().children().size(), 5u);  // the template itself is gone
  ui().SetLevelDisplays(5);
  EXPECT_EQ(Strip(), "1. 2. 3. 4. [5]");
  ui().SetLevelDisplays(7);
  EXPECT_EQ(Strip(), "6. [7] 8 9 10");
}

// ---- end of level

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
  EXPECT_EQ(TextAt("HUD/Safe/Remaining"), "5 objects left   ");
  ui().UpdateRemaingObjects(-2);
  EXPECT_EQ(TextAt("HUD/Safe/Remaining"), "0 objects left   ");

  ui().UpdateCoins(1234567);
  EXPECT_EQ(TextAt("HUD/Safe/Top/Coins/Amount"), "1234567");
  ui().UpdateGainedCoins(120);
  EXPECT_EQ(TextAt("LevelComplete/Safe/Won/Amount"), "+120");

  gm().Reset();
  Seconds(0.3f);
  EXPECT_FALSE(Shown("HUD/Safe/Remaining"));
  EXPECT_FLOAT_EQ(gauge->GetValue(), 0);
}

// The screens show the texts of the language of the run: the layout's and those the manager writes.
