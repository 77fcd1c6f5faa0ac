// The debug panel's number handling: what the fields show, what they accept, and angles brought
// into a slider's range.
#include <gtest/gtest.h>

#include "ui/DebugTool.h"

// An angle outside the range is moved by 360 degrees once: 350 becomes -10 and -200 becomes 160.
// Both bounds belong to the range, so 180 stays. In -45 to 45, 90 becomes -270, which is still
// outside and is not clamped.
TEST(DebugToolNumbers, AnglesWrapIntoTheSliderRange) {
  struct Case {
    float angle, min, max, shown;
  } cases[] = {
      {350, -180, 180, -10},  {10, -180, 180, 10}, {180, -180, 180, 180}, {181, -180, 180, -179},
      {-200, -180, 180, 160}, {350, 0, 360, 350},  {90, -45, 45, -270},  // one turn only, as typed
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DebugTool::WrapToRange(c.angle, c.min, c.max), c.shown) << c.angle;
}

TEST(DebugToolNumbers, FieldsShowShortNumbersAndReadOnlyWholeTexts) {
  EXPECT_EQ(DebugTool::NumberText(1.5f), "1.5");
  EXPECT_EQ(DebugTool::NumberText(-3.0f), "-3");
  EXPECT_EQ(DebugTool::NumberText(0.1f), "0.1");
  // Negative zero must not show a minus sign.
  EXPECT_EQ(DebugTool::NumberText(-0.0f), "0");
  struct Case {
    const char* text;
    bool ok;
    float value;
  } decimals[] = {{"1.25", true, 1.25f}, {" -2 ", true, -2}, {"+3", true, 3},     {"1,5", false, 0},
                  {"", false, 0},        {"abc", false, 0},  {"1e3", true, 1000}, {"1e99", false, 0},
                  {"nan", false, 0},     {"4x", false, 0}};
  for (const Case& c : decimals) {
    // A starting value that no row expects, so a parser that reports success without writing its
    // result is caught.
    float v = -99;
    EXPECT_EQ(DebugTool::ParseNumber(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
  struct Whole {
    const char* text;
    bool ok;
    int32_t value;
  } wholes[] = {{"4", true, 4}, {" 12 ", true, 12},        {"-1", true, -1}, {"3.5", false, 0},
                {"", false, 0}, {"99999999999", false, 0}, {"7a", false, 0}};
  // The range counts as well as the form: 99999999999 is a whole number but does not fit in 32
  // bits, just as 1e99 above does not fit in a float.
  for (const Whole& w : wholes) {
    int32_t v = -99;
    EXPECT_EQ(DebugTool::ParseWhole(w.text, v), w.ok) << w.text;
    if (w.ok) {
      EXPECT_EQ(v, w.value) << w.text;
    }
  }
}
