/*
 * Checks the character collection: which kinds a player owns, what the next coin unlock costs,
 * what is saved and what is refused. Most tests load a small roster scene, call the manager and
 * compare the coin balance, the ordered list of outgoing calls and the number of store writes. The
 * fixture plays both the level manager and the shop screen, so report, payment and new price land
 * in one list and their order can be tested. The reader and writer of the saved text are also
 * tested directly, without a world.
 */
#include "engine/core/Log.h"
#include "game/characters/LevelPort.h"
#include "game/characters/SavedCharacters.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/flow/RecordingScreens.h"

using namespace engine;

namespace {

// A roster of four kinds (Homer is owned in one save but missing from this roster).
constexpr const char* kRoster = R"({"objects": [{"name": "Roster", "components": [{"type": "CharacterManager",
  "charactersData": [{"characterType": "Normal", "look": "Normal"}, {"characterType": "Robber", "look": "Robber"},
                     {"characterType": "Thor", "look": "Thor"},
                     {"characterType": "Vampire", "look": "Vampire", "unlockWithRewarded": true}],
  "baseCharacters": ["Normal"], "basePrice": 200, "priceAddition": 100}]}]})";

// The level manager and the shop's screen above the roster, in one recorder: every call in order
// (`asked`).
struct Roster : CharacterRoom, characters::LevelPort, RecordingScreens {
  // Enough for the first three coin unlocks: 200 + 300 + 400 = 900.
  int32_t coins = 1000;
  std::vector<std::string> asked;
  int writes = 0;

  int32_t Coins() const override { return coins; }
  void CharacterUnlocked(int32_t p) override {
    // The balance goes into the entry so that the order shows: a report made after payment would
    // read "unlocked 200 at 800".
    asked.push_back("unlocked " + std::to_string(p) + " at " + std::to_string(coins));
  }
  void UseCoins(int32_t p) override {
    coins -= p;
    asked.push_back("use " + std::to_string(p));
  }
  void OnlyRVCharacterUnlocked(CharacterTypes t) override {
    asked.push_back("rv " + std::string(CharacterTypesName(t)));
  }
  void UpdateCharacterPrice(int32_t p) override {
    // The base recorder still gets the call; the override only adds it to the shared list.
    RecordingScreens::UpdateCharacterPrice(p);
    asked.push_back("price " + std::to_string(p));
  }

  void SetUp() override {
    CharacterRoom::SetUp();
    characters::LevelPort::Install(*this);
    store.SetWriteListener([this](const std::string&, const StoreValue&) { ++writes; });
  }
  void TearDown() override {
    // The base tear-down runs while the level port is still installed, so whatever it ends can
    // still call the port.
    CharacterRoom::TearDown();
    characters::LevelPort::Uninstall(*this);
  }
  // A load error is only recorded here, because an ASSERT needs a function that returns void;
  // callers that depend on the manager test the pointer themselves.
  CharacterManager* Load(const std::string& pScene = kRoster) {
    std::string error;
    EXPECT_NE(world.LoadSceneFromText("Roster", pScene, true, &error), nullptr) << error;
    Frame();
    return CharacterManager::instance();
  }
  // Joined in collection order, since the tests compare the sequence as well as the contents.
  static std::string Owned(const CharacterManager& m) {
    std::string s;
    for (const auto& d : m.currentCharacters)
      s += (s.empty() ? "" : ",") + std::string(CharacterTypesName(d.characterType));
    return s;
  }
};

}  // namespace

TEST_F(Roster, ANewPlayerOwnsTheBaseKindsAndNothingIsWritten) {
  CharacterManager* m = Load();
  ASSERT_TRUE(m);
  EXPECT_EQ(Owned(*m), "Normal");
  EXPECT_EQ(m->price(), 200);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"price 200"})) << "the shop is told the price at start";
  ASSERT_TRUE(m->currentCharacters[0].mesh);
  EXPECT_TRUE(m->currentCharacters[0].mesh->skinned());
  // One owned kind leaves one possible result; a draw from the whole roster of four would hardly
  // give Normal twenty times running.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(m->GetRandomCharacter().characterType, CharacterTypes::Normal);
  LogCapture log;
  EXPECT_EQ(m->GetCharacterMesh(CharacterTypes::Batman), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "an absent kind has no mesh and no message";
}

TEST_F(Roster, CoinUnlocksRaiseThePriceAndSaveTheCollectionInOrder) {
  CharacterManager* m = Load();
  // Drops the "price 200" told at start, so that the first entry belongs to the first unlock.
  asked.clear();
  EXPECT_TRUE(m->UnlockCharacter(CharacterTypes::Thor, false, false));
  EXPECT_TRUE(m->UnlockCharacter(CharacterTypes::Vampire, false, false));
  EXPECT_TRUE(m->UnlockCharacter(CharacterTypes::Robber, false, false));
  EXPECT_EQ(coins, 1000 - 200 - 300 - 400);
  // 200 + 3 x 100: each paid unlock raises the price by priceAddition, and the raised price is
  // what gets stored.
  EXPECT_EQ(store.GetInt("CharacterPrice"), 500);
  EXPECT_EQ(store.GetString("SavedCharacters"), "Normal,Thor,Vampire,Robber");
  EXPECT_EQ(asked[0], "unlocked 200 at 1000") << "the report sees the balance before payment";
  EXPECT_EQ(asked[1], "use 200");
  EXPECT_EQ(asked[2], "price 300");

  // Refusals change nothing.
  asked.clear();
  const int before = writes;
  EXPECT_FALSE(m->UnlockCharacter(CharacterTypes::Thor, true, false)) << "already owned";
  coins = 499;
  EXPECT_FALSE(m->UnlockCharacter(CharacterTypes::Normal, false, false));
  EXPECT_EQ(writes, before);
  EXPECT_TRUE(asked.empty());

  // Videos cost nothing and leave the price; only a video-only unlock is reported as such.
  world.Clear();
  // Only the list is replaced. "CharacterPrice" keeps the 500 from the first half, which is why
  // the reloaded manager still asks 500 below.
  store.SetString("SavedCharacters", "Normal");
  m = Load();
  asked.clear();
  EXPECT_TRUE(m->UnlockCharacter(CharacterTypes::Robber, true, false));
  EXPECT_TRUE(m->UnlockCharacter(CharacterTypes::Vampire, true, true));
  EXPECT_EQ(coins, 499);
  EXPECT_EQ(m->price(), 500);
  EXPECT_EQ(asked, (std::vector<std::string>{"rv Vampire"}));
  EXPECT_EQ(store.GetString("SavedCharacters"), "Normal,Robber,Vampire");
}

TEST_F(Roster, AKindMissingFromTheRosterIsRefusedWithoutPayment) {
  // Homer is a character kind the roster above does not list.
  CharacterManager* m = Load();
  struct Case {
    bool withRewarded, onlyRV;
  };
  // The three ways to unlock: with coins, with a video, and as a kind that only a video unlocks.
  // The roster check has to stop each of them.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    asked.clear();
    const int before = writes;
    LogCapture log;
    EXPECT_FALSE(m->UnlockCharacter(CharacterTypes::Homer, c.withRewarded, c.onlyRV));
    EXPECT_EQ(coins, 1000) << "nothing paid";
    EXPECT_EQ(m->price(), 200);
    EXPECT_EQ(writes, before) << "nothing saved";
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Owned(*m), "Normal");
    EXPECT_TRUE(log.Contains("Homer is not in the roster"));
  }
  // The next real unlock still pays the first price and saves one entry per kind.
  EXPECT_TRUE(m->UnlockCharacter(CharacterTypes::Thor, false, false));
  // Shows that the refusals left no trace: a price raised by any of them would leave fewer than
  // 1000 - 200 = 800 coins.
  EXPECT_EQ(store.GetString("SavedCharacters"), "Normal,Thor");
  EXPECT_EQ(coins, 800);
}

TEST_F(Roster, ADamagedSaveLosesOnlyItsBadEntries) {
  struct Case {
    const char* saved;
    const char* owned;
    // Counts every line logged while loading, so an extra message fails the row just as a missing
    // one does.
    int errors;
  };
  const Case cases[] = {
      {"Normal,Thor,Vampire", "Normal,Thor,Vampire", 0},
      {"Thor,Bogus,Vampire", "Thor,Vampire", 1},
      {"Thor,,Robber", "Thor,Robber", 1},
      {"Thor,Thor", "Thor", 1},
      {"thor", "Normal", 1},  // nothing usable: the base set, and one line saying so
      {"", "Normal", 1},
      {"Robber,Homer", "Robber,Normal", 1},  // a kind the roster lacks: the empty entry takes its place
  };
  for (const Case& c : cases) {
    // The previous row's roster has to go first: a second manager removes itself, and the row
    // would then look at the old collection.
    world.Clear();
    Frame();
    store.SetString("SavedCharacters", c.saved);
    LogCapture log;
    CharacterManager* m = Load();
    ASSERT_TRUE(m);
    EXPECT_EQ(Owned(*m), c.owned) << "'" << c.saved << "'";
    EXPECT_EQ(static_cast<int>(log.lines().size()), c.errors) << "'" << c.saved << "'";
    if (std::string(c.saved).find("Homer") != std::string::npos) {
      EXPECT_TRUE(log.Contains("CharacterData Homer was not found in the List."));
    }
  }
}

TEST_F(Roster, ASavedPriceIsTakenAsStoredUnlessNegativeAndStopsAtTheTop) {
  // A price the scene's values could not reach (four kinds: 200 to 600) is still one the game may have
  // written under other scene values; only a negative one is repaired, to the base price.
  for (const auto& [saved, price] :
       std::vector<std::pair<int32_t, int32_t>>{{500, 500}, {-1, 200}, {99999, 99999}, {0, 0}}) {
    world.Clear();
    Frame();
    store.SetInt("CharacterPrice", saved);
    LogCapture log;
    EXPECT_EQ(Load()->price(), price) << saved;
    // A kept value must load silently; only the -1 row differs from its result and has to log
    // exactly one line.
    EXPECT_EQ(log.Count("Saved \"CharacterPrice\" holds " + std::to_string(saved)), saved == price ? 0 : 1);
  }

  world.Clear();
  Frame();
  // The last row left a 0 in the store, and a stored price wins over the scene's basePrice.
  store.Delete("CharacterPrice");
  std::string dear = kRoster;
  const std::string base = "\"basePrice\": 200";
  // Raising this price by 100 would pass the int32 limit by 50, so the unlock must end at the
  // limit itself.
  dear.replace(dear.find(base), base.size(), "\"basePrice\": " + std::to_string(engine::kInt32Max - 50));
  CharacterManager* m = Load(dear);
  coins = engine::kInt32Max;
  ASSERT_TRUE(m->UnlockCharacter(CharacterTypes::Thor, false, false));
  EXPECT_EQ(m->price(), engine::kInt32Max) << "the top price stays there instead of wrapping round";
  EXPECT_EQ(store.GetInt("CharacterPrice"), engine::kInt32Max);
}

TEST(SavedCharacters, EachKindOnceInOrderAndOneLinePerDroppedPiece) {
  // Six pieces give three kinds and three drops. Names are matched by case, so "thor" is unknown
  // rather than a repeat of "Thor".
  const SavedCharactersRead read = ReadSavedCharacters("Thor,,thor,Thor,Marge,UmimplementedNormal0");
  EXPECT_EQ(read.kinds, (std::vector<CharacterTypes>{CharacterTypes::Thor, CharacterTypes::Marge,
                                                     CharacterTypes::UmimplementedNormal0}));
  EXPECT_EQ(read.dropped, (std::vector<std::string>{"'' is not a character kind; entry dropped",
                                                    "'thor' is not a character kind; entry dropped",
                                                    "Thor is listed twice; the repeat is dropped"}));
  EXPECT_EQ(WriteSavedCharacters(read.kinds), "Thor,Marge,UmimplementedNormal0");
  EXPECT_EQ(WriteSavedCharacters({}), "");
  // Empty text counts as one empty piece, so it reports one drop and not none.
  EXPECT_EQ(ReadSavedCharacters("").dropped.size(), 1u);
}

TEST_F(Roster, ASecondRosterRemovesItself) {
  CharacterManager* m = Load();
  std::string error;
  ASSERT_NE(world.LoadSceneFromText("Second", kRoster, true, &error), nullptr);
  Frame();
  // The unchanged instance shows that the second load kept the first scene; the count of one shows
  // that the newcomer was gone after a single frame.
  EXPECT_EQ(CharacterManager::instance(), m);
  EXPECT_EQ(world.FindAll<CharacterManager>().size(), 1u);
}
