#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

TEST(CommandLine, GoodFlags) {
  std::string err;
  auto c = ParseCommandLine({"--headless", "--fresh", "--seed", "7", "--bot", "--levels", "3", "--frames", "600",
                             "--trace", "t.jsonl", "--size", "720x1280", "--assets", "a"},
                            err);
  ASSERT_TRUE(c) << err;
  EXPECT_TRUE(c->headless && c->fresh && c->bot);
  EXPECT_EQ(c->seed, 7u);
  EXPECT_EQ(c->levels, 3);
  EXPECT_EQ(c->frames, 600);
  EXPECT_EQ(c->width, 720);
  EXPECT_EQ(c->assetsDir, "a");
}

TEST(CommandLine, BadFlagsNameTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"--nope"}, "unknown flag --nope"},
      {{"--seed"}, "flag --seed needs a value"},
      {{"--seed", "x1"}, "flag --seed: 'x1' is not a whole number"},
      {{"--levels", "0"}, "flag --levels: '0' is not a whole number of at least 1"},
      {{"--frames", "-3"}, "flag --frames"},
      {{"--size", "100"}, "flag --size"},
      {{"--data", "d", "--fresh"}, "--data and --fresh"},
      {{"--trace", "--bot"}, "flag --trace needs a value"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(ParseCommandLine(c.args, err));
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
}

TEST(Script, StepsParseAndFaultsNameTheStep) {
  std::string err;
  auto s = ParseScript(R"([{"wait": 0.5}, {"tap": [0.5, 0.5]}, {"drag": {"from": [0.2, 0.5], "to": [0.8, 0.5], "seconds": 0.3}},
                           {"tapObject": "Vase"}, {"press": "Canvas/Title/Play"}, {"call": "LevelManager.AddCoins", "args": [10]}])",
                       err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->size(), 6u);
  EXPECT_EQ((*s)[2].kind, ScriptStep::Kind::Drag);
  EXPECT_FLOAT_EQ((*s)[2].to.x, 0.8f);
  EXPECT_EQ((*s)[5].argsJson, "[10]");
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[{\"wait\": -1}]", "script step 1 (wait)"},
      {"[{\"wait\": 1}, {\"tap\": [2, 0]}]", "script step 2 (tap)"},
      {"[{\"jump\": 1}]", "script step 1: unknown step 'jump'"},
      {"[{\"call\": \"Reset\"}]", "script step 1 (call)"},
      {"[{\"drag\": {\"from\": [0, 0], \"to\": [1, 1]}}]", "script step 1 (drag)"},
      {"{}", "expected a JSON array"},
      {"[", "malformed JSON"},
      {"[{\"wait\": 1e400}]", "script: malformed JSON: number overflow parsing '1e400'"},
  };
  for (auto& c : cases) {
    EXPECT_FALSE(ParseScript(c.text, err)) << c.text;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
}
