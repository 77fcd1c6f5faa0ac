// Every saved key, read as its owner reads it: a value that cannot be right gives way to a sound one,
// with one line naming the key, the stored value and the value used; a right value is read unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/characters/CharacterManager.h"
#include "game/flow/SavedKeys.h"
#include "game/throwing/ProjectileManager.h"
#include "toolkit/AppVersion.h"

namespace {

using engine::IntRule;
using engine::KeyValueStore;
using engine::StoreValue;
using engine::StringRule;
using Read = std::function<std::string(const KeyValueStore&, const std::string&)>;

// The rule is captured by value, so the reader stays valid after the argument is gone.
Read Int(IntRule pRule) {
  return
      [pRule](const KeyValueStore& s, const std::string& k) { return std::to_string(s.ReadInt(k, pRule)); };
}
// Copies the rule out of the reference, as a row may pass a temporary. The quotes around the
// result make an empty string visible in a failure message.
Read Text(const StringRule& pRule) {
  return [pRule](const KeyValueStore& s, const std::string& k) { return '"' + s.ReadString(k, pRule) + '"'; };
}
// "TutoDone" counts by its presence alone.
std::string Presence(const KeyValueStore& s, const std::string& k) {
  // The value is not looked at, so a stored 0 and a stored "no" both read as done.
  return s.Has(k) ? "done" : "not done";
}

// One stored value and what must come of it. `used` and `logged` are separate because they can
// differ: a character set stored as an empty string reads as an empty string, while the log line
// says "the base characters".
struct Row {
  const char* key;
  Read read;
  // Holds an integer or a string, so a row can also store the wrong type under a key.
  StoreValue stored;
  std::string used;    // what the owner goes on with
  const char* logged;  // the value the log line says is used; nullptr: the value is right, no line
};

// Each row gets its own store and log capture, so a line can only come from that row's read.
// Absent keys are checked after the table, since a row must have a stored value.
TEST(SavedKeys, EveryKeyReadsASoundValueAndNamesWhatItReplaced) {
  using namespace SavedRules;
  // The largest integer is read unchanged for the event level and the coins, so their rules set no
  // lower ceiling.
  constexpr int32_t kTop = engine::kInt32Max;
  // The shops' prices with a base price of 100.
  const IntRule price = Price(100);
  // A broken number falls back whole, while a broken set keeps its good entries. With a base price
  // of 100, a stored -20 reads as 100 but 250 stays. In the four-entry projectile set only the
  // first entry is left: the repeated name goes even though its tier, 2, is higher, and so does
  // the entry with tier -1. A tier of 3 is lowered to 2 instead of being dropped.
  const Row rows[] = {
      {SavedKeys::MUTE, Int(MUTE), int32_t{1}, "1", nullptr},
      {SavedKeys::MUTE, Int(MUTE), int32_t{5}, "0", "0"},  // only 1 mutes
      {SavedKeys::MUTE, Int(MUTE), std::string("on"), "0", "0"},
      {SavedKeys::HAPTICS, Int(HAPTICS), int32_t{0}, "0", nullptr},
      {SavedKeys::HAPTICS, Int(HAPTICS), int32_t{-1}, "0", "0"},  // only 1 is on
      {SavedKeys::HAPTICS, Int(HAPTICS), std::string("1"), "0", "0"},
      {SavedKeys::LEVEL_AB_TEST_VALUE, Int(LEVEL_AB_TEST_VALUE), int32_t{9}, "0", "0"},
      {SavedKeys::LEVEL, Int(LEVEL), int32_t{-1}, "0", "0"},
      {SavedKeys::LEVEL, Int(LEVEL), int32_t{999}, "999", nullptr},  // past the end: the load goes back to 0
      {SavedKeys::LEVEL, Int(LEVEL), std::string("3"), "0", "0"},
      {SavedKeys::EVENT_LEVEL, Int(EVENT_LEVEL), int32_t{0}, "1", "1"},
      {SavedKeys::EVENT_LEVEL, Int(EVENT_LEVEL), engine::kInt32Min, "1", "1"},
      {SavedKeys::EVENT_LEVEL, Int(EVENT_LEVEL), kTop, std::to_string(kTop), nullptr},
      {SavedKeys::BONUS_LEVEL, Int(BONUS_LEVEL), int32_t{-2}, "0", "0"},
      {SavedKeys::BONUS_LEVEL, Int(BONUS_LEVEL), int32_t{40}, "40", nullptr},  // the bonus levels come round
      {SavedKeys::IS_BONUS_LEVEL_ACTIVE, Int(IS_BONUS_LEVEL_ACTIVE), int32_t{2}, "0", "0"},
      {SavedKeys::COINS, Int(COINS), int32_t{-50}, "0", "0"},
      {SavedKeys::COINS, Int(COINS), std::string("lots"), "0", "0"},
      {SavedKeys::COINS, Int(COINS), kTop, std::to_string(kTop), nullptr},
      {SavedKeys::SAVED_PROJECTILES, Text(ProjectileManager::SavedSetRule()), std::string("Nokia:0,Anvil:2"),
       "\"Nokia:0,Anvil:2\"", nullptr},
      {SavedKeys::SAVED_PROJECTILES, Text(ProjectileManager::SavedSetRule()),
       std::string("Nokia:0,Frisbee:1,Nokia:2,Ball:-1"), "\"Nokia:0\"", "\"Nokia:0\""},
      {SavedKeys::SAVED_PROJECTILES, Text(ProjectileManager::SavedSetRule()), std::string("Nokia:0,Anvil:3"),
       "\"Nokia:0,Anvil:2\"", "\"Nokia:0,Anvil:2\""},  // above the top tier: the top tier
      {SavedKeys::SAVED_PROJECTILES, Text(ProjectileManager::SavedSetRule()), std::string("Anvil"), "\"\"",
       "the base projectiles"},
      {SavedKeys::SAVED_PROJECTILES, Text(ProjectileManager::SavedSetRule()), int32_t{3}, "\"\"",
       "the base projectiles"},
      {SavedKeys::PROJECTILE_PRICE, Int(price), int32_t{250}, "250", nullptr},
      {SavedKeys::PROJECTILE_PRICE, Int(price), int32_t{-20}, "100", "100"},
      {SavedKeys::PROJECTILE_PRICE, Int(price), int32_t{2000000000}, "2000000000", nullptr},
      {SavedKeys::PROJECTILE_PRICE, Int(price), std::string("cheap"), "100", "100"},
      {SavedKeys::SAVED_CHARACTERS, Text(CharacterManager::SavedSetRule()),
       std::string("Thor,Bogus,Thor,,Homer"), "\"Thor,Homer\"", "\"Thor,Homer\""},
      {SavedKeys::SAVED_CHARACTERS, Text(CharacterManager::SavedSetRule()), std::string(""), "\"\"",
       "the base characters"},
      {SavedKeys::CHARACTER_PRICE, Int(price), int32_t{-1}, "100", "100"},
      {SavedKeys::TUTO_DONE, Presence, int32_t{0}, "done", nullptr},
      {SavedKeys::TUTO_DONE, Presence, std::string("no"), "done", nullptr},
      {SavedKeys::APP_VERSION, Text(BrellowTools::Core::Helpers::AppVersion::APP_VERSION_RULE),
       std::string("0.1.0"), "\"0.1.0\"", nullptr},
      {SavedKeys::APP_VERSION, Text(BrellowTools::Core::Helpers::AppVersion::APP_VERSION_RULE), int32_t{7},
       "\"0.0.0\"", "\"0.0.0\""},
      {SavedKeys::APP_VERSION, Text(BrellowTools::Core::Helpers::AppVersion::APP_VERSION_RULE),
       std::string(""), "\"0.0.0\"", "\"0.0.0\""},
      {SavedKeys::APP_INSTALLED_EVENT_FIRED, Int(APP_INSTALLED_EVENT_FIRED), int32_t{3}, "0", "0"},
      {SavedKeys::FIRST_LAUNCH, Int(FIRST_LAUNCH), std::string("yes"), "0", "0"},  // present: it was sent
      {SavedKeys::FIRST_LAUNCH, Int(FIRST_LAUNCH), int32_t{1}, "1", nullptr},
      {SavedKeys::SESSION_COUNT, Int(SESSION_COUNT), int32_t{-3}, "0", "0"},
  };
  for (const Row& r : rows) {
    // Names the key and stored value in a failure, as many rows share a key.
    SCOPED_TRACE(std::string(r.key) + " = " + engine::DescribeStoreValue(r.stored));
    engine::MemoryStore store;
    if (const auto* i = std::get_if<int32_t>(&r.stored))
      store.SetInt(r.key, *i);
    else
      store.SetString(r.key, std::get<std::string>(r.stored));
    // The capture starts after the value is written, so it holds only what the read logs.
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    // This check does not stop the test on failure, so the console output is switched on again
    // either way.
    EXPECT_EQ(r.read(store, r.key), r.used);
    engine::Log::SetConsoleEnabled(true);
    // The replacement is only returned: the bad value stays stored, with its type, and would be
    // reported again by the next read.
    EXPECT_EQ(store.Get(r.key), r.stored) << "reading changes nothing in the store";
    if (!r.logged) {
      EXPECT_TRUE(log.lines().empty());
      continue;
    }
    // Stops here if the count is wrong, because the next line takes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    // Finding the text at position 0 means the line starts with it. Together with the ending
    // checked below, this leaves the wording in between free.
    EXPECT_EQ(
        line.rfind("Saved \"" + std::string(r.key) + "\" holds " + engine::DescribeStoreValue(r.stored) + ",",
                   0),
        0u)
        << line;
    EXPECT_TRUE(line.ends_with(std::string("using ") + r.logged)) << line;
  }

  // An absent key reads as its default without a word.
  engine::MemoryStore empty;
  // One capture covers all the reads below, so the final check speaks for every one of them.
  engine::LogCapture log;
  // Absent and wrong are different cases: absent haptics read as 1 (on), while a stored -1 reads
  // as 0.
  EXPECT_EQ(empty.ReadInt(SavedKeys::HAPTICS, HAPTICS), 1);
  EXPECT_EQ(empty.ReadInt(SavedKeys::EVENT_LEVEL, EVENT_LEVEL), 1);
  // The same split: an absent key gives 1, but an unreadable one gives 0, because its presence
  // shows the event was sent.
  EXPECT_EQ(empty.ReadInt(SavedKeys::FIRST_LAUNCH, FIRST_LAUNCH), 1);
  EXPECT_EQ(empty.ReadInt(SavedKeys::PROJECTILE_PRICE, price), 100);
  EXPECT_EQ(
      empty.ReadString(SavedKeys::APP_VERSION, BrellowTools::Core::Helpers::AppVersion::APP_VERSION_RULE),
      "0.0.0");
  // The result is the same as for a stored empty string, but that one is logged and an absent key
  // is not.
  EXPECT_EQ(empty.ReadString(SavedKeys::SAVED_CHARACTERS, CharacterManager::SavedSetRule()), "");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
