// How a run plays, from its flags and whether a display answers: the window, headless, the demo of a
// plain start without a display, and the runs that cannot start without one.
#include <gtest/gtest.h>

#include <string>

#include "app/RunMode.h"

namespace {
// Only headless is set here; every other option keeps its CommandLine default, so each case below
// states just what differs from a plain start.
CommandLine Flags(bool pHeadless) {
  CommandLine o;
  o.headless = pHeadless;
  return o;
}
}  // namespace

TEST(RunMode, TheDisplayAndTheFlagsDecideHowARunPlays) {
  struct Case {
    const char* name;
    CommandLine options;
    bool display;
    RunMode::Kind kind;
    // Expected true for every row except the plain start in a window: a bot or a frame count is
    // enough to make a windowed run repeatable.
    bool repeatable;
    // True only where the display is absent and headless was not asked for, so the player has to
    // be told why no window opens.
    bool noticed;
  };
  CommandLine bot = Flags(false);
  bot.bot = true;
  CommandLine script = Flags(false);
  script.scriptFile = "s.json";
  CommandLine frames = Flags(false);
  frames.frames = 10;
  const Case cases[] = {
      {"a plain start in a window", Flags(false), true, RunMode::Kind::Window, false, false},
      {"headless as asked", Flags(true), false, RunMode::Kind::Headless, true, false},
      {"the bot in a window", bot, true, RunMode::Kind::Window, true, false},
      {"a frame count in a window", frames, true, RunMode::Kind::Window, true, false},
      {"a plain start without a display", Flags(false), false, RunMode::Kind::Demo, true, true},
      {"the bot without a display", bot, false, RunMode::Kind::Headless, true, true},
      {"a script without a display", script, false, RunMode::Kind::Headless, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // DecideRunMode writes its decision back into the options it is given, so each row works on a
    // copy and the table stays as declared.
    CommandLine o = c.options;
    const RunMode mode = DecideRunMode(o, c.display, "no X server");
    EXPECT_EQ(mode.error, "");
    EXPECT_EQ(mode.kind, c.kind);
    EXPECT_EQ(mode.repeatable, c.repeatable);
    EXPECT_EQ(!mode.notice.empty(), c.noticed);
    // The reason passed in must reach the player inside the notice.
    if (c.noticed) {
      EXPECT_NE(mode.notice.find("no X server"), std::string::npos) << mode.notice;
    }
    // The flag has to agree with the decision: the bot without a display goes in with headless
    // false and comes out with it true.
    EXPECT_EQ(o.headless, c.kind != RunMode::Kind::Window);
  }
}

TEST(RunMode, TheDemoPlaysAFewLevelsOnAFreshStoreAndARunThatNeedsAWindowCannotStart) {
  CommandLine plain = Flags(false);
  // The demo's settings are read from plain afterwards, because the call fills them in there.
  const RunMode demo = DecideRunMode(plain, false, "none");
  EXPECT_TRUE(demo.demo());
  EXPECT_TRUE(plain.fresh);
  EXPECT_TRUE(plain.bot);
  EXPECT_EQ(plain.levels, RunMode::kDemoLevels);
  EXPECT_EQ(plain.frames, RunMode::kDemoFrameCap);

  for (const bool record : {false, true}) {
    CommandLine o = Flags(false);
    (record ? o.recordFile : o.screenshotFile) = "out";
    if (!record) o.frames = 5;
    const RunMode mode = DecideRunMode(o, false, "none");
    EXPECT_NE(mode.error.find(record ? "--record" : "--screenshot"), std::string::npos) << mode.error;
    EXPECT_FALSE(o.headless) << "nothing is changed for a run that does not start";
    // With a display the same run opens its window.
    CommandLine same = o;
    // The refused options can be used again as they are, since the failed decision left headless
    // unset.
    EXPECT_EQ(DecideRunMode(same, true, "").error, "");
  }
}
