/*
 * Keeps the loaded throwable templates, the player's owned subset and the shared price, and turns
 * purchases into saved state. Awake loads the catalogue first, because the saved "Kind:tier" pairs
 * are resolved by searching it, then the owned set and the price; Start shows that price. Unlock
 * and upgrade share one shape: refuse while nothing has changed, then open a store group, pay
 * through Buy, change the owned list, save it and tell the player. Templates are matched by kind
 * and tier, skins by name.
 */
#include "game/throwing/ProjectileManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "game/flow/Saved.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Screens.h"
#include "game/throwing/LevelPort.h"
#include "game/throwing/Player.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/SavedProjectiles.h"

namespace {
engine::Ref<ProjectileManager> gInstance;

// Searches again from the cut, since the text after it has moved down to that position:
// "AnvilSkin" gives "Anvil". A "Skin" formed across the cut from letters before it is not found.
std::string WithoutSkin(std::string pName) {
  for (size_t at = pName.find("Skin"); at != std::string::npos; at = pName.find("Skin", at))
    pName.erase(at, 4);
  return pName;
}
}  // namespace

ProjectileManager* ProjectileManager::instance() {
  return gInstance.Get();
}

void ProjectileManager::Reflect(engine::Reflector& r) {
  r.Field("allProjectiles", allProjectiles);
  r.Field("allProjectilesSkin", allProjectilesSkin);
  // Goes through the name table, whose index is the enum value, so the table and the enum must
  // keep the same order.
  r.EnumList("explosives", explosives, kProjectileTypesNames);
  r.Field("baseProjectiles", baseProjectiles);
  r.Field("basePrice", basePrice);
  r.Field("priceAddition", priceAddition);
}

void ProjectileManager::Awake() {
  // An instance that does not get the singleton stops here and loads nothing.
  if (!InitSingleton(*this, gInstance)) return;
  // Must come before the saved set is read: LoadSavedProjectiles finds its templates in `_all`,
  // and with an empty catalogue each saved entry would be dropped.
  _all = LoadList(allProjectiles);
  _skins.clear();
  for (const std::string& name : allProjectilesSkin) {
    std::string error;
    if (engine::SceneObject* skin = engine::World::Current().LoadTemplate(name, &error)) {
      _skins.emplace_back(skin);
    } else {
      engine::Log::Error("ProjectileManager: skin template '" + name + "' cannot be loaded: " + error);
    }
  }
  const engine::KeyValueStore& store = Saved();
  std::vector<engine::Ref<Projectile>> owned;
  const std::string saved = store.ReadString(std::string(SAVED_PROJECTILES), SavedSetRule());
  if (!saved.empty()) owned = LoadSavedProjectiles(saved);
  // A damaged save that leaves nothing usable still gives the player something to throw.
  if (owned.empty()) owned = LoadList(baseProjectiles);
  currentProjectiles = std::move(owned);
  _price = store.ReadInt(std::string(PROJECTILE_PRICE), PriceRule());
}

void ProjectileManager::Start() {
  ShowPrice();
}

void ProjectileManager::ShowPrice() const {
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateProjectilePrice(_price);
}

void ProjectileManager::OnDestroy() {
  ReleaseSingleton(*this, gInstance);
}

// A name that fails is logged and skipped, so one bad asset does not cost the rest of the list.
// The result keeps the order of the names. `error` stays empty when the template loads but has no
// Projectile, and the message then ends in a full stop.
std::vector<engine::Ref<Projectile>> ProjectileManager::LoadList(
    const std::vector<std::string>& pNames) const {
  std::vector<engine::Ref<Projectile>> out;
  for (const std::string& name : pNames) {
    std::string error;
    engine::SceneObject* proto = engine::World::Current().LoadTemplate(name, &error);
    Projectile* p = proto ? proto->GetComponent<Projectile>() : nullptr;
    if (p) {
      out.emplace_back(p);
    } else {
      engine::Log::Error("ProjectileManager: template '" + name + "' is not a projectile" +
                         (error.empty() ? std::string(".") : ": " + error));
    }
  }
  return out;
}

Projectile* ProjectileManager::GetProjectile(ProjectileTypes pProjectileType, int32_t pUpgradeTier) const {
  for (const auto& ref : _all) {
    Projectile* p = ref.Get();
    if (p && p->projectileType == pProjectileType && p->upgradeTier == pUpgradeTier) return p;
  }
  engine::Log::Error("Projectile " + std::string(ProjectileTypesName(pProjectileType)) +
                     " with upgrade tier " + std::to_string(pUpgradeTier) + " was not found in the list.");
  return nullptr;
}

namespace {
// One saved entry, "Kind:tier", read by the one reader of the saved form; nothing when it is not in it.
std::optional<std::pair<ProjectileTypes, int32_t>> ParseEntry(std::string_view pEntry) {
  // Refuses a list before the list reader sees it: "Nokia:0,Anvil:2" is two entries and gives
  // nothing here.
  if (pEntry.find(',') != std::string_view::npos) return std::nullopt;
  const SavedProjectilesRead read = ReadSavedProjectiles(pEntry);
  if (read.entries.size() != 1) return std::nullopt;
  return std::pair{read.entries[0].type, read.entries[0].tier};
}
}  // namespace

engine::StringRule ProjectileManager::SavedSetRule() {
  return SavedRules::OwnedSet(
      "the base projectiles",
      [](std::string_view pEntry, const std::vector<std::string_view>& pKept) {
        const auto entry = ParseEntry(pEntry);
        if (!entry) return false;
        for (std::string_view kept : pKept) {
          // Dereferenced without a check, so `pKept` must hold only entries that parse. The kind
          // alone is compared: after "Anvil:1", "Anvil:2" is refused as a duplicate.
          if (ParseEntry(kept)->first == entry->first) return false;
        }
        return true;
      },
      // A tier above the top is the top tier the player paid for.
      [](std::string_view pEntry) {
        const auto entry = ParseEntry(pEntry);
        // An entry that does not parse is handed back unchanged, and so is a tier within range;
        // only a tier that is too high is rewritten.
        if (!entry || entry->second <= kTopUpgradeTier) return std::string(pEntry);
        return WriteSavedProjectiles({{entry->first, kTopUpgradeTier}});
      });
}

// Depends on this object's `basePrice`, hence not static like SavedSetRule; the scene data must be
// in place before the price is read.
engine::IntRule ProjectileManager::PriceRule() const {
  return SavedRules::Price(basePrice);
}

std::vector<engine::Ref<Projectile>> ProjectileManager::LoadSavedProjectiles(std::string_view pSaved) const {
  // The saved set was read through SavedSetRule: every entry is well formed and names a kind once.
  std::vector<engine::Ref<Projectile>> out;
  engine::ForEachListEntry(pSaved, [&](std::string_view pEntry) {
    // A pair the catalogue lacks is named by GetProjectile and adds nothing.
    const auto entry = ParseEntry(pEntry);
    if (Projectile* p = entry ? GetProjectile(entry->first, entry->second) : nullptr) out.emplace_back(p);
  });
  return out;
}

// Follows the order of `currentProjectiles`, so the order in which kinds were acquired survives a
// save and a load.
std::string ProjectileManager::SavedForm() const {
  std::vector<SavedProjectile> entries;
  for (const auto& ref : currentProjectiles) {
    if (const Projectile* p = ref.Get()) entries.push_back({p->projectileType, p->upgradeTier});
  }
  return WriteSavedProjectiles(entries);
}

void ProjectileManager::SaveCurrentProjectiles() {
  Saved().SetString(std::string(SAVED_PROJECTILES), SavedForm());
}

// Does not check the coins itself; callers test CanPay first. The level gets the old price in both
// calls, and only then is it raised: with the default 100 and 50, the first purchase costs 100 and
// the next 150.
void ProjectileManager::Buy() {
  if (throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull()) {
    level->ProjectileUpgraded(_price);
    level->UseCoins(_price);
  }
  _price = engine::SaturatingAdd(_price, priceAddition, 0);
  Saved().SetInt(std::string(PROJECTILE_PRICE), _price);
  ShowPrice();
}

namespace {
// Exactly enough is enough: 150 coins cover a price of 150. With no level the balance counts as 0,
// so a price above 0 is refused.
bool CanPay(int32_t pPrice) {
  const throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull();
  return (level ? level->Coins() : 0) >= pPrice;
}
}  // namespace

Projectile* ProjectileManager::UnlockProjectile(ProjectileTypes pProjectileType, bool pWithRewarded) {
  if (!pWithRewarded && !CanPay(_price)) return nullptr;
  for (const auto& ref : currentProjectiles) {
    if (ref && ref->projectileType == pProjectileType) return nullptr;
  }
  Projectile* unlocked = nullptr;
  for (const auto& ref : _all) {
    if (ref && ref->projectileType == pProjectileType && ref->upgradeTier == 0) {
      unlocked = ref.Get();
      break;
    }
  }
  // A kind without a basic template cannot be owned; refusing keeps the owned list free of holes.
  if (!unlocked) {
    // Called only for the error it logs; the loop above has already shown that there is no such
    // template.
    GetProjectile(pProjectileType, 0);
    return nullptr;
  }
  // The payment, the new price and the owned set reach the save together or not at all.
  engine::KeyValueStore::Group group(Saved());
  if (!pWithRewarded) Buy();
  currentProjectiles.emplace_back(unlocked);
  SaveCurrentProjectiles();
  // Only a rewarded unlock is reported here; one paid with coins has already reached the level
  // through Buy.
  if (throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull(); level && pWithRewarded) {
    level->ProjectileUnlocked(pProjectileType);
  }
  if (Player* player = Player::instance()) player->UpdateCurrentProjectiles();
  return unlocked;
}

Projectile* ProjectileManager::UpgradeProjectile(ProjectileTypes pProjectileType, bool pWithRewarded) {
  // The list size serves as "not owned", as no valid index can equal it.
  size_t at = currentProjectiles.size();
  for (size_t i = 0; i < currentProjectiles.size(); ++i) {
    if (currentProjectiles[i] && currentProjectiles[i]->projectileType == pProjectileType) at = i;
  }
  // The shop only offers owned kinds below the top tier; anything else is refused before any payment.
  if (at == currentProjectiles.size()) return nullptr;
  Projectile* next = nullptr;
  // Owning Anvil at tier 1 makes this look for the Anvil template of tier 2. At the last tier in
  // the catalogue the search finds nothing, and the upgrade is refused before the coins are
  // checked.
  const int32_t tier = currentProjectiles[at]->upgradeTier + 1;
  for (const auto& ref : _all) {
    if (ref && ref->projectileType == pProjectileType && ref->upgradeTier == tier) {
      next = ref.Get();
      break;
    }
  }
  if (!next) return nullptr;
  if (!pWithRewarded) {
    if (!CanPay(_price)) return nullptr;
  }
  engine::KeyValueStore::Group group(Saved());
  if (!pWithRewarded) Buy();
  // Replaced in place, so the kind keeps its position: "Nokia:0,Anvil:1" is saved as
  // "Nokia:0,Anvil:2". Saving comes after this because SaveCurrentProjectiles writes the list as
  // it stands.
  currentProjectiles[at] = next;
  SaveCurrentProjectiles();
  if (Player* player = Player::instance()) player->UpdateCurrentProjectiles();
  return next;
}

engine::SceneObject* ProjectileManager::GetSkin(ProjectileTypes pProjectileType, int32_t pUpgradeTier) const {
  for (const auto& ref : _all) {
    const Projectile* p = ref.Get();
    // A matching template without a skin does not end the search; a later template of the same
    // kind and tier may still have one.
    if (!p || p->projectileType != pProjectileType || p->upgradeTier != pUpgradeTier) continue;
    for (const auto& skin : _skins) {
      if (skin && WithoutSkin(skin->name()) == p->object().name()) return skin.Get();
    }
  }
  return nullptr;
}

void RegisterProjectileManager() {
  engine::RegisterComponent<ProjectileManager>("ProjectileManager");
}
