#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/flow/SavedKeys.h"
#include "game/throwing/ProjectileTypes.h"

class Projectile;
namespace engine {
class SceneObject;
}

/// The catalogue of throwable objects and the player's collection of them: every template of every
/// kind and tier, the shop's display object of each, which kinds are explosive, what the player owns,
/// and the one coin price that every unlock and upgrade costs (raised after each coin payment). The
/// owned set and the price live in the key/value store. A scene singleton.
///
/// Templates are named in data by their asset names (assets/templates/NAME.json); the lists below hold
/// the loaded prototypes, which live as long as the world.
class ProjectileManager : public engine::Component {
 public:
  static constexpr std::string_view SAVED_PROJECTILES = SavedKeys::SAVED_PROJECTILES;
  static constexpr std::string_view PROJECTILE_PRICE = SavedKeys::PROJECTILE_PRICE;

  // Scene data: template asset names.
  std::vector<std::string> allProjectiles;      ///< one template per kind and tier
  std::vector<std::string> allProjectilesSkin;  ///< the shop's display objects
  std::vector<ProjectileTypes> explosives;      ///< the kinds that count as explosive
  std::vector<std::string> baseProjectiles;     ///< what a new player owns
  int32_t basePrice = 100;
  int32_t priceAddition = 50;

  /// What the player owns now: at most one template per kind (its current tier), in the order the
  /// kinds were acquired. Never holds an empty entry.
  std::vector<engine::Ref<Projectile>> currentProjectiles;

  /// The scene's catalogue, or nullptr before it woke.
  static ProjectileManager* instance();

  void Reflect(engine::Reflector& r) override;
  /// Claims the singleton, loads the templates, the owned set and the price. Writes nothing.
  void Awake() override;
  /// Shows the price in the shop.
  void Start() override;
  void OnDestroy() override;

  /// Coin price of the next unlock or upgrade.
  int32_t price() const { return _price; }

  /// The shop's display object of the template (kind, tier): the first skin whose name without every
  /// "Skin" equals the template's name; nullptr when none (no message).
  engine::SceneObject* GetSkin(ProjectileTypes pProjectileType, int32_t pUpgradeTier) const;
  /// Unlocks the tier 0 template of a kind not yet owned, paid with coins (at `price`) or by the
  /// rewarded video just watched. Returns the template now owned, or nullptr when refused (too few
  /// coins, already owned) with nothing changed.
  Projectile* UnlockProjectile(ProjectileTypes pProjectileType, bool pWithRewarded);
  /// Moves an owned kind up one tier in place. Returns the new template, or nullptr when refused (too
  /// few coins, not owned, no template of the next tier) with nothing changed.
  Projectile* UpgradeProjectile(ProjectileTypes pProjectileType, bool pWithRewarded);

  /// Every loaded template, in data order (the shop walks it).
  const std::vector<engine::Ref<Projectile>>& templates() const { return _all; }
  /// The saved form of the owned set ("Nokia:0,Anvil:2").
  std::string SavedForm() const;
  /// What "SavedProjectiles" can rightly hold: entries "Kind:tier" with a `ProjectileTypes` name and a
  /// plain decimal tier, one per kind.
  static engine::StringRule SavedSetRule();
  /// What "ProjectilePrice" can rightly hold (a price from 0 up; a negative one reads as `basePrice`).
  engine::IntRule PriceRule() const;

 private:
  Projectile* GetProjectile(ProjectileTypes pProjectileType, int32_t pUpgradeTier) const;
  void Buy();
  /// The throwables' shop shows the price (nothing without screens).
  void ShowPrice() const;
  void SaveCurrentProjectiles();
  std::vector<engine::Ref<Projectile>> LoadSavedProjectiles(std::string_view pSaved) const;
  std::vector<engine::Ref<Projectile>> LoadList(const std::vector<std::string>& pNames) const;

  std::vector<engine::Ref<Projectile>> _all;
  std::vector<engine::Ref<engine::SceneObject>> _skins;
  int32_t _price = 0;
};

/// Registers `ProjectileManager` under its type name.
void RegisterProjectileManager();
