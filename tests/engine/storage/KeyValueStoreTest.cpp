#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TempDir.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace engine {
namespace {

// The same contract holds for both stores; each test runs against each.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> open;
};

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    store_ = GetParam().open(dir_);
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the pointer
    // unchecked.
    ASSERT_NE(store_, nullptr);
  }
  // Declared before store_ and so destroyed after it: the store is closed before its directory
  // goes.
  TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, AbsentKeysReadAsDefaults) {
  EXPECT_FALSE(store_->Has("Coins"));
  EXPECT_EQ(store_->GetInt("Coins"), 0);
  EXPECT_EQ(store_->GetInt("EventLevel", 1), 1);
  EXPECT_EQ(store_->GetString("AppVersion"), "");
  EXPECT_EQ(store_->GetString("AppVersion", "0.0.0"), "0.0.0");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(store_->Get("Coins")));
}

TEST_P(KeyValueStoreTest, WritesReplaceValuesOfEitherType) {
  store_->SetInt("k", 7);
  EXPECT_TRUE(store_->Has("k"));
  EXPECT_EQ(store_->GetInt("k", -1), 7);
  // A typed read of the other type falls back to the default instead of converting.
  EXPECT_EQ(store_->GetString("k", "none"), "none");

  store_->SetString("k", "12");
  EXPECT_EQ(store_->GetString("k"), "12");
  // "12" looks like a number but is stored as text, so the integer read gives the default, -1.
  EXPECT_EQ(store_->GetInt("k", -1), -1);

  store_->SetInt("k", -3);
  EXPECT_EQ(store_->Get("k"), StoreValue{int32_t{-3}});
  // Three writes with two changes of type still make one entry, because both types share the same
  // keys.
  EXPECT_EQ(store_->Size(), 1u);
}

TEST_P(KeyValueStoreTest, DeleteRemovesTheKey) {
  // The stored 0 differs from the default of 1 used below, so reading 1 shows that the value is
  // gone.
  store_->SetInt("Haptics", 0);
  store_->Delete("Haptics");
  EXPECT_FALSE(store_->Has("Haptics"));
  EXPECT_EQ(store_->GetInt("Haptics", 1), 1);
  store_->Delete("Haptics");  // absent: nothing happens
  EXPECT_EQ(store_->Size(), 0u);
}

TEST_P(KeyValueStoreTest, EntriesAreSortedByKeyWithTypedValues) {
  // Written out of key order, so the sorted result cannot come from the order of insertion.
  store_->SetString("SavedCharacters", "Bob,Alice");
  store_->SetInt("Coins", 120);
  store_->SetInt("Level", 3);
  const std::vector<StoreEntry> expected{
      {"Coins", int32_t{120}}, {"Level", int32_t{3}}, {"SavedCharacters", std::string("Bob,Alice")}};
  EXPECT_EQ(store_->Entries(), expected);
  EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"Coins", "Level", "SavedCharacters"}));
}

TEST_P(KeyValueStoreTest, ListenerSeesEveryWriteAfterItIsApplied) {
  std::vector<std::string> seen;
  store_->SetWriteListener([&](const std::string& key, const StoreValue& value) {
    // The value is readable from inside the listener: the write is already applied.
    EXPECT_EQ(store_->Get(key), value);
    seen.push_back(key + "=" + DescribeStoreValue(value));
  });
  store_->SetInt("Coins", 5);
  store_->SetString("AppVersion", "1.2");
  store_->Delete("Coins");
  store_->Delete("Missing");
  store_->SetInt("Coins", 5);
  // Five calls give four entries: deleting "Coins" reports an absent value, while deleting a key
  // that was not there reports nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"Coins=5", "AppVersion=\"1.2\"", "Coins=absent", "Coins=5"}));
}

// The durable steps: each write outside a group, one for a whole (nested) group; the browser copies
// its files to storage at each, so a level's progress and coins arrive there together.
TEST_P(KeyValueStoreTest, EachWriteAloneAndEachOutermostGroupIsOneDurableStep) {
  std::vector<std::string> steps;
  std::vector<std::string> written;
  store_->SetWriteListener([&](const std::string& key, const StoreValue&) { written.push_back(key); });
  store_->SetDurableListener([&] {
    std::string step;
    for (const auto& k : written) step += (step.empty() ? "" : "+") + k;
    steps.push_back(step);
    written.clear();
  });
  store_->SetInt("Coins", 5);
  {
    KeyValueStore::Group level(*store_);
    store_->SetInt("Level", 2);
    {
      KeyValueStore::Group inner(*store_);
      store_->SetInt("Coins", 9);
    }
    EXPECT_EQ(steps.size(), 1u) << "the inner group's end is not a step";
    store_->SetString("Bonus", "no");
  }
  store_->Delete("Missing");  // nothing written: no step
  store_->Delete("Bonus");
  EXPECT_EQ(steps, (std::vector<std::string>{"Coins", "Level+Coins+Bonus", "Bonus"}));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(Backend{"Memory", [](const TempDir&) { return std::make_unique<MemoryStore>(); }},
                      Backend{"Sqlite",
                              [](const TempDir& dir) -> std::unique_ptr<KeyValueStore> {
                                return SqliteStore::Open(dir.path());
                              }}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

}  // namespace
}  // namespace engine
