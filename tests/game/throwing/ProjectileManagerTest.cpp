/*
 * Checks the catalogue of throwable kinds: what is owned, what it costs, how both are saved, and
 * whether the game's own data is consistent. The Catalogue fixture makes a small catalogue that
 * loads its state from the store when activated; purchases then go through it to the recorded
 * coins, reports and writes. Tests that reload destroy the old catalogue and step a frame before
 * making the next, with the store carrying the state across. The saved list's text form is tested
 * without a scene, and the last test reads the shipped templates and the Game scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "ThrowFixture.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Bindings.h"
#include "game/throwing/Explosive.h"
#include "game/throwing/Player.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"
#include "game/throwing/SavedProjectiles.h"

namespace {

// Adds a builder to the shared fixture. Saved values have to be in the store before Make is
// called, because the catalogue reads them while it is being activated.
struct Catalogue : ThrowFixture {
  /// A catalogue of four kinds (three tiers each), Bomb explosive, owning Nokia and Ball at first.
  /// `pWithout`: a template the catalogue leaves out.
  ProjectileManager* Make(int32_t pBasePrice = 100, int32_t pAddition = 50,
                          const std::string& pWithout = "") {
    engine::SceneObject* o = Dormant("ProjectileManager");
    auto* m = o->AddComponent<ProjectileManager>();
    for (const char* kind : {"Nokia", "Anvil", "Ball", "Bomb"}) {
      for (const char* tier : {"", "1", "2"}) {
        // Leaves out the skin along with the template, so the two lists stay matched. Names are
        // compared in full: Projectiles/Bomb2 removes tier 2 alone and leaves Projectiles/Bomb and
        // Projectiles/Bomb1.
        if (std::string("Projectiles/") + kind + tier == pWithout) continue;
        m->allProjectiles.push_back(std::string("Projectiles/") + kind + tier);
        m->allProjectilesSkin.push_back(std::string("Projectiles/") + kind + tier + "Skin");
      }
    }
    m->explosives = {ProjectileTypes::Bomb};
    m->baseProjectiles = {"Projectiles/Nokia", "Projectiles/Ball"};
    m->basePrice = pBasePrice;
    m->priceAddition = pAddition;
    // Loading happens from here on, so prices, lists and base set must be complete by this line.
    o->SetActive(true);
    return m;
  }
};

// Loads one catalogue per saved text and compares the owned set with the expected one. Damage is
// dropped piece by piece, and the base set steps in only when no usable entry is left. However
// many pieces are bad, one error line is expected for the key.
TEST_F(Catalogue, SavedListLosesOnlyDamagedEntriesAndFallsBackToTheBaseSet) {
  struct Case {
    const char* saved;  // nullptr: no saved list
    const char* owned;
    int errors;
  };
  const Case cases[] = {
      {nullptr, "Nokia:0,Ball:0", 0},
      {"Ball:2,Anvil:1", "Ball:2,Anvil:1", 0},
      {"Ball:2,Garbage,Anvil:1", "Ball:2,Anvil:1", 1},  // one line for the key, whatever it drops
      {"Ball:7,Anvil:0", "Ball:2,Anvil:0", 1},          // above the top: the top tier the player paid for
      {"Anvil:3", "Anvil:2", 1},
      {"Frisbee:0,Ball:x", "Nokia:0,Ball:0", 1},  // nothing usable left
      {"", "Nokia:0,Ball:0", 1},
      {"ball:0,Bomb:+1,Bomb: 1,Bomb:1", "Bomb:1", 1},  // names are exact; tiers plain decimals
      {"Ball:1,Ball:2", "Ball:1", 1},                  // one entry per kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "(none)");
    // The store outlives each catalogue, so the last case's text has to go; otherwise the case
    // without a saved list would read it.
    store.Delete("SavedProjectiles");
    if (c.saved) store.SetString("SavedProjectiles", c.saved);
    // Cleared after the test's own SetString, so that a write found later can only come from the
    // load.
    writes.clear();
    engine::LogCapture log;
    ProjectileManager* m = Make();
    EXPECT_EQ(m->SavedForm(), c.owned);
    // Counts error lines alone, so that other log levels do not affect the result.
    int errors = 0;
    for (auto& line : log.lines()) errors += line.level == engine::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, c.errors);
    EXPECT_TRUE(writes.empty()) << "loading writes nothing";
    // The old catalogue has to be gone before the next is made, since other code finds the
    // catalogue through a single shared instance.
    world.Destroy(&m->object());
    Frames(1);
  }
}

// The reader judges form, not meaning: a tier may be any plain decimal that fits a signed 32-bit
// integer, and repeats are kept. Capping tiers to those that exist and dropping repeats is left to
// the catalogue, so MiniNuke:3 is read here although catalogues in these tests stop at tier 2.
TEST(SavedProjectiles, EachPieceIsReadOrReportedAndWhatIsReadWritesBackTheSame) {
  struct Case {
    const char* saved;
    std::vector<SavedProjectile> entries;
    // Rejected pieces are reported with their exact text and in their order. Text with n commas
    // has n + 1 pieces, so a lone comma gives two empty ones.
    std::vector<std::string> damaged;
  } cases[] = {
      {"Nokia:0,Anvil:2", {{ProjectileTypes::Nokia, 0}, {ProjectileTypes::Anvil, 2}}, {}},
      {"Ball:1,Ball:2",
       {{ProjectileTypes::Ball, 1}, {ProjectileTypes::Ball, 2}},
       {}},  // the catalogue drops repeats
      {"", {}, {""}},
      {",", {}, {"", ""}},
      {"Ball:2147483647,Ball:2147483648", {{ProjectileTypes::Ball, 2147483647}}, {"Ball:2147483648"}},
      {"Ball,Ball:,:1,Ball:1:2,Ball:0x1,Ball: 1,MiniNuke:3",
       {{ProjectileTypes::MiniNuke, 3}},
       {"Ball", "Ball:", ":1", "Ball:1:2", "Ball:0x1", "Ball: 1"}},
  };
  for (const Case& c : cases) {
    const SavedProjectilesRead read = ReadSavedProjectiles(c.saved);
    EXPECT_EQ(read.entries, c.entries) << c.saved;
    EXPECT_EQ(read.damaged, c.damaged) << c.saved;
    // Writing what was read and reading it again must give the same entries; otherwise each save
    // and load could change the owned set.
    EXPECT_EQ(ReadSavedProjectiles(WriteSavedProjectiles(read.entries)).entries, read.entries) << c.saved;
  }
  EXPECT_EQ(WriteSavedProjectiles({{ProjectileTypes::Nokia, 0}, {ProjectileTypes::Anvil, 2}}),
            "Nokia:0,Anvil:2");
  EXPECT_EQ(WriteSavedProjectiles({}), "");
}

TEST_F(Catalogue, MissingTemplateNamesKindAndTier) {
  ProjectileManager* m = Make();
  engine::LogCapture log;
  // Stored while the first catalogue is alive but read by the second one, which lacks the template
  // for Bomb tier 2. An owned entry without a template must be named in the log.
  store.SetString("SavedProjectiles", "Bomb:2");
  world.Destroy(&m->object());
  Frames(1);
  Make(100, 50, "Projectiles/Bomb2");
  EXPECT_EQ(log.Count("Projectile Bomb with upgrade tier 2 was not found in the list."), 1);
}

// All kinds share one price. Unlocking Anvil costs 100, upgrading it 150, the free Bomb neither
// pays nor raises anything, and upgrading Ball costs 200, which leaves the price at 250.
TEST_F(Catalogue, OnePriceRisesWithEachCoinPaymentAndPersists) {
  ProjectileManager* m = Make(100, 50);
  Frames(1);
  EXPECT_EQ(rec.ArgsOf("UpdateProjectilePrice"), (std::vector<std::string>{"100"}))
      << "the shop shows the price at start";
  rec.coins = 1000;
  ASSERT_NE(m->UnlockProjectile(ProjectileTypes::Anvil, false), nullptr);
  ASSERT_NE(m->UpgradeProjectile(ProjectileTypes::Anvil, false), nullptr);
  ASSERT_NE(m->UnlockProjectile(ProjectileTypes::Bomb, true), nullptr);
  ASSERT_NE(m->UpgradeProjectile(ProjectileTypes::Ball, false), nullptr);
  EXPECT_EQ(rec.coinsUsed, (std::vector<int32_t>{100, 150, 200}));
  // Equal lists mean that each report goes out before the price is raised; otherwise the first
  // would show 150 instead of 100.
  EXPECT_EQ(rec.upgradedReports, rec.coinsUsed) << "each report sees the price it pays";
  // The coin unlock of Anvil is not in this list: it shows up among the paid reports above, and
  // the free unlock alone is reported as unlocked.
  EXPECT_EQ(rec.unlockedReports, (std::vector<ProjectileTypes>{ProjectileTypes::Bomb}));
  EXPECT_EQ(m->price(), 250);
  EXPECT_EQ(store.GetInt("ProjectilePrice"), 250);
  // New kinds are appended in the order they were gained, while an upgrade changes the tier in
  // place, so Ball keeps its second position.
  EXPECT_EQ(store.GetString("SavedProjectiles"), "Nokia:0,Ball:1,Anvil:1,Bomb:0");
  EXPECT_EQ(rec.ArgsOf("UpdateProjectilePrice"), (std::vector<std::string>{"100", "150", "200", "250"}));
  // The price is written inside the payment, before the owned set.
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[0].first, "ProjectilePrice");
  EXPECT_EQ(writes[1].first, "SavedProjectiles");

  // A reload restores the owned set, its order and tiers, and the price.
  world.Destroy(&m->object());
  Frames(1);
  // The base price passed here is again 100, so reading 250 proves that the stored price wins over
  // the scene's value.
  ProjectileManager* again = Make(100, 50);
  EXPECT_EQ(again->SavedForm(), "Nokia:0,Ball:1,Anvil:1,Bomb:0");
  EXPECT_EQ(again->price(), 250);
}

TEST_F(Catalogue, ASavedPriceIsTakenAsStoredUnlessNegativeAndStopsAtTheTop) {
  // With priceAddition 0 the scene's values reach only 100, yet a stored 700 was written under other
  // values and is kept; only a negative price or a string is repaired, to the base price.
  struct Case {
    engine::StoreValue saved;
    int32_t price;
    bool repaired;  // one error line names the stored value and the one used
  };
  // Zero is the lowest price that is kept, and large values pass unchanged.
  const Case cases[] = {{int32_t{250}, 250, false},
                        {int32_t{-20}, 100, true},
                        {int32_t{0}, 0, false},
                        {int32_t{700}, 700, false},
                        {int32_t{2000000000}, 2000000000, false},
                        {std::string("cheap"), 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::DescribeStoreValue(c.saved));
    // The value goes in under its own type, because the case with text tests a key that holds the
    // wrong type.
    if (auto* i = std::get_if<int32_t>(&c.saved))
      store.SetInt("ProjectilePrice", *i);
    else
      store.SetString("ProjectilePrice", std::get<std::string>(c.saved));
    engine::LogCapture log;
    ProjectileManager* m = Make(100, 0);
    EXPECT_EQ(m->price(), c.price);
    EXPECT_EQ(log.Count("Saved \"ProjectilePrice\""), c.repaired ? 1 : 0);
    world.Destroy(&m->object());
    Frames(1);
  }

  // A price that reaches the top stays there instead of wrapping round to a negative one.
  store.Delete("ProjectilePrice");
  // The first payment would raise 2147483637 by 50, which is 40 beyond the largest 32-bit value,
  // so the price is held at 2147483647.
  ProjectileManager* m = Make(engine::kInt32Max - 10, 50);
  rec.coins = engine::kInt32Max;
  ASSERT_NE(m->UnlockProjectile(ProjectileTypes::Anvil, false), nullptr);
  // Filled up again, because the second purchase costs the full maximum and must not fail for lack
  // of coins.
  rec.coins = engine::kInt32Max;
  ASSERT_NE(m->UpgradeProjectile(ProjectileTypes::Anvil, false), nullptr);
  EXPECT_EQ(rec.coinsUsed, (std::vector<int32_t>{engine::kInt32Max - 10, engine::kInt32Max}));
  EXPECT_EQ(m->price(), engine::kInt32Max);
  EXPECT_EQ(store.GetInt("ProjectilePrice"), engine::kInt32Max);
}

// A refused purchase returns null and must leave coins, store and owned set alone. The coins are
// set for each group so that one reason for refusal is tested at a time.
TEST_F(Catalogue, RefusalsChangeNothing) {
  ProjectileManager* m = Make(100, 50);
  rec.coins = 99;
  EXPECT_EQ(m->UnlockProjectile(ProjectileTypes::Anvil, false), nullptr) << "one coin short";
  EXPECT_EQ(m->UpgradeProjectile(ProjectileTypes::Ball, false), nullptr);
  // Now there is enough for one purchase, so the refusals that follow come from ownership and not
  // from a lack of coins.
  rec.coins = 100;
  EXPECT_EQ(m->UnlockProjectile(ProjectileTypes::Ball, false), nullptr) << "already owned: nothing paid";
  EXPECT_EQ(m->UnlockProjectile(ProjectileTypes::Ball, true), nullptr);
  EXPECT_EQ(m->UpgradeProjectile(ProjectileTypes::Anvil, false), nullptr) << "not owned";
  EXPECT_TRUE(rec.coinsUsed.empty());
  EXPECT_TRUE(writes.empty());
  // A newly unlocked kind starts at tier 0, and the limit is inclusive: 100 coins buy at a price
  // of 100.
  EXPECT_EQ(m->UnlockProjectile(ProjectileTypes::Anvil, false)->upgradeTier, 0)
      << "exactly the price is enough";
  rec.coins = 1000;
  // Two free upgrades take Ball from tier 0 to the top tier, 2, without touching the coins or the
  // price.
  m->UpgradeProjectile(ProjectileTypes::Ball, true);
  m->UpgradeProjectile(ProjectileTypes::Ball, true);
  // The free upgrades are saved too, so their writes are cleared before the refusal is watched.
  writes.clear();
  EXPECT_EQ(m->UpgradeProjectile(ProjectileTypes::Ball, false), nullptr)
      << "no tier 3: refused before paying";
  // The single 100 is the earlier Anvil unlock; the refused upgrade with 1000 coins at hand added
  // nothing.
  EXPECT_EQ(rec.coinsUsed, (std::vector<int32_t>{100}));
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(m->SavedForm(), "Nokia:0,Ball:2,Anvil:0");
}

TEST_F(Catalogue, SkinsAreFoundByNameWithoutSkin) {
  ProjectileManager* m = Make();
  // A skin is found by kind and tier through its object name: Anvil1Skin without its ending is
  // Anvil1, meaning Anvil at tier 1. An unknown tier or kind gives null.
  ASSERT_NE(m->GetSkin(ProjectileTypes::Anvil, 1), nullptr);
  EXPECT_EQ(m->GetSkin(ProjectileTypes::Anvil, 1)->name(), "Anvil1Skin");
  EXPECT_EQ(m->GetSkin(ProjectileTypes::Bomb, 3), nullptr);
  EXPECT_EQ(m->GetSkin(ProjectileTypes::Watermelon, 0), nullptr) << "not in this catalogue";
}

TEST_F(Catalogue, UnlocksAndUpgradesRebuildThePlayersLists) {
  ProjectileManager* m = Make();
  engine::SceneObject* p = world.CreateObject("Player");
  auto* player = p->AddComponent<Player>();
  // The player fills its lists from the catalogue during this frame; there are two entries for the
  // base set and none for explosives.
  Frames(1);
  EXPECT_EQ(player->projectilePrefabs.size(), 2u);
  EXPECT_TRUE(player->explosivePrefabs.empty());
  // No frame is stepped after this call, so the lists have to be rebuilt within the unlock itself.
  // Bomb joins both the general and the explosive list.
  m->UnlockProjectile(ProjectileTypes::Bomb, true);
  ASSERT_EQ(player->projectilePrefabs.size(), 3u);
  ASSERT_EQ(player->explosivePrefabs.size(), 1u);
  m->UpgradeProjectile(ProjectileTypes::Bomb, true);
  // The explosive list must point at the tier 1 template now, or the player would go on throwing
  // the old tier.
  EXPECT_EQ(player->explosivePrefabs[0]->upgradeTier, 1);
}

TEST_F(Catalogue, ScriptsReachTheCatalogueByKindName) {
  ProjectileManager* m = Make();
  engine::LogCapture log;
  // The arguments are the kind's name and the flag for a free unlock, so no coins are needed here.
  EXPECT_TRUE(engine::Bindings::Current().Call("ProjectileManager.UnlockProjectile",
                                               nlohmann::json::array({"Anvil", true})));
  EXPECT_EQ(m->SavedForm(), "Nokia:0,Ball:0,Anvil:0");
  // Call returns true although the kind is unknown: the result says that the binding was found and
  // run. The bad name shows in the log line, and the owned set stays as it was.
  EXPECT_TRUE(engine::Bindings::Current().Call("ProjectileManager.UpgradeProjectile",
                                               nlohmann::json::array({"Frisbee", true})));
  EXPECT_EQ(log.Count("expects a projectile kind name"), 1);
  EXPECT_EQ(m->SavedForm(), "Nokia:0,Ball:0,Anvil:0");
}

}  // namespace

namespace {

// The game's own catalogue: every kind in three tiers, each a thrown body the player can use, shown
// in the shop by its display object. Upgrades are larger and heavier (explosives also blast harder and
// wider); each kind lands with the sound of its material and is thrown with the sound of its weight.
TEST_F(ThrowFixture, TheGamesCatalogueIsComplete) {
  // Capturing starts before the catalogue is made, so that the check for log lines near the end
  // also covers loading.
  engine::LogCapture log;
  engine::SceneObject* o = world.Instantiate("ProjectileManager");
  ASSERT_NE(o, nullptr);
  auto* m = o->GetComponent<ProjectileManager>();
  ASSERT_NE(m, nullptr);
  // Templates that fail to load would leave this list shorter than the list of names.
  EXPECT_EQ(m->templates().size(), m->allProjectiles.size()) << "every template loads";
  EXPECT_EQ(m->currentProjectiles.size(), m->baseProjectiles.size());
  EXPECT_FALSE(m->explosives.empty());
  const auto scene = engine::Assets::LoadJson("scenes", "Game");
  ASSERT_TRUE(scene);
  std::set<std::string> impactSounds;
  // Reads the scene as plain JSON and gathers the clips of the SFX_Impact channels. Objects
  // without components, and components without channels, fall back to an empty array and are
  // passed over.
  for (const auto& obj : (*scene)["objects"]) {
    for (const auto& comp : obj.value("components", nlohmann::json::array())) {
      for (const auto& channel : comp.value("channelsData", nlohmann::json::array())) {
        if (channel.value("name", "") != "SFX_Impact") continue;
        for (const auto& sound : channel["audioDataList"]) impactSounds.insert(sound.value("audioClip", ""));
      }
    }
  }
  // Sorted by kind and then tier. emplace reports false when a tier is already taken, which
  // exposes two templates claiming the same place.
  std::map<ProjectileTypes, std::map<int32_t, const Projectile*>> byKind;
  for (const auto& ref : m->templates()) {
    const Projectile* p = ref.Get();
    SCOPED_TRACE(p->object().name());
    EXPECT_TRUE(byKind[p->projectileType].emplace(p->upgradeTier, p).second)
        << "one template per kind and tier";
    const auto* rb = p->object().GetComponent<engine::RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_GE(rb->mass(), 0.1f);
    EXPECT_LE(rb->mass(), 6.0f);
    EXPECT_NE(p->object().GetComponent<engine::Collider>(), nullptr);
    EXPECT_NE(p->object().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(p->object().layer(), engine::Layers::Find("Projectile"));
    const engine::SceneObject* skin = m->GetSkin(p->projectileType, p->upgradeTier);
    ASSERT_NE(skin, nullptr) << "a shop display object";
    EXPECT_EQ(skin->name(), p->object().name() + "Skin");
    EXPECT_NE(skin->GetComponent<engine::MeshRenderer>(), nullptr);
    const std::string sound(BrellowTools::AudioManager::AudioEnumName(p->impactSound));
    EXPECT_TRUE(engine::Assets::Exists("sounds", sound)) << sound;
    EXPECT_TRUE(impactSounds.count(sound)) << sound << " is played by the scene's audio manager";
    // Checked in both directions: a listed kind must carry an Explosive component, and an unlisted
    // one must not. A mismatch would put the wrong objects into the player's late pool.
    const bool explosive =
        std::find(m->explosives.begin(), m->explosives.end(), p->projectileType) != m->explosives.end();
    EXPECT_EQ(dynamic_cast<const Explosive*>(p) != nullptr, explosive) << "explosive kinds explode";
  }
  ASSERT_EQ(byKind.size(), static_cast<size_t>(kProjectileTypesCount)) << "every kind is in the catalogue";
  for (auto& [kind, tiers] : byKind) {
    SCOPED_TRACE(ProjectileTypesName(kind));
    ASSERT_EQ(tiers.size(), 3u);
    // The keys are checked before they are used, because operator[] on a map would add a missing
    // tier as a null pointer, and massOf would then dereference it.
    ASSERT_TRUE(tiers.count(0) && tiers.count(1) && tiers.count(2));
    auto massOf = [](const Projectile* p) { return p->object().GetComponent<engine::RigidBody>()->mass(); };
    const float mass = massOf(tiers[0]);
    // The limits belong to the heavier class: 0.7 kg is already Medium and 2.0 kg already Heavy.
    // The class is checked on tier 0.
    const ThrowHeaviness expected = mass < 0.7f   ? ThrowHeaviness::Light
                                    : mass < 2.0f ? ThrowHeaviness::Medium
                                                  : ThrowHeaviness::Heavy;
    EXPECT_EQ(tiers[0]->throwHeaviness, expected) << "thrown with the sound of its weight, " << mass << " kg";
    // Each upgrade is compared with the tier directly below it, so growth from 0 to 1 and from 1
    // to 2 is proved separately.
    for (int32_t tier : {1, 2}) {
      const Projectile* lower = tiers[tier - 1];
      const Projectile* upper = tiers[tier];
      EXPECT_GT(massOf(upper), massOf(lower)) << "tier " << tier << " hits harder";
      EXPECT_GT(upper->node().localScale().x, lower->node().localScale().x)
          << "tier " << tier << " is larger";
      EXPECT_EQ(upper->impactSound, lower->impactSound) << "made of the same stuff";
      const auto* a = dynamic_cast<const Explosive*>(lower);
      const auto* b = dynamic_cast<const Explosive*>(upper);
      // For kinds that do not explode both casts give null, and the blast values below do not
      // apply.
      if (!a || !b) continue;
      EXPECT_GT(b->damage, a->damage);
      EXPECT_GT(b->explosionRadius, a->explosionRadius);
      EXPECT_GT(b->explosionForce, a->explosionForce);
      EXPECT_GT(b->explosionTimer, 0.0f);
      EXPECT_NE(b->explosionEffect.Get(), nullptr);
    }
  }
  EXPECT_EQ(log.Count("ProjectileManager"), 0);

  engine::SceneObject* player = world.Instantiate("Player");
  ASSERT_NE(player, nullptr);
  const auto* p = player->GetComponent<Player>();
  EXPECT_NE(p->projectileContainer.Get(), nullptr);
  EXPECT_GE(p->maxHorizontalAngle, 45);
  EXPECT_LE(p->maxHorizontalAngle, 60);
  for (const LayerMask* mask : {&p->targetLayerMask, &p->breakableLayerMask, &p->characterLayerMask}) {
    // Each known layer name sets one bit, so three names with one misspelt would give two bits and
    // fail. A name listed twice would fail in the same way.
    EXPECT_EQ(std::popcount(mask->Value()), static_cast<int>(mask->layers.size()))
        << "every layer name is known";
  }
}

}  // namespace
