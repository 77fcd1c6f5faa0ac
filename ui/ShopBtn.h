#pragma once
// An action button of a shop: unlock or upgrade, in the projectile or the character shop, paid with
// coins (its price written on it) or with a rewarded video. A coin button shows its overlay when the
// balance is below the shop's price (a hint only: a press still asks, and the shop refuses); a
// rewarded button shows it while no video is ready and acts only when the video was watched to the end.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/RewardedAvailability.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class ShopBtn : public engine::Component {
 public:
  enum class Behaviours { Unlock = 0, Upgrade = 1 };
  enum class Targets { Projectiles = 0, Characters = 1 };
  static constexpr std::string_view kBehavioursNames[] = {"Unlock", "Upgrade"};
  static constexpr std::string_view kTargetsNames[] = {"Projectiles", "Characters"};

  Behaviours behaviour = Behaviours::Unlock;
  Targets target = Targets::Projectiles;
  bool rewardedBtn = false;
  /// Names the random character unlock (only the placement name changes).
  bool isRandom = false;
  engine::Ref<engine::Text> priceTxt;
  engine::Ref<engine::SceneObject> unavailableImg;

  /// The rewarded placement of a (behaviour, target, isRandom).
  static std::string PlacementFor(Behaviours pBehaviour, Targets pTarget, bool pIsRandom);

  void Reflect(engine::Reflector& r) override;
  /// Finds its button, listens to its clicks and fixes the placement.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Writes the price (decimal) and refreshes the overlay.
  void UpdatePrice(int32_t pValue);
  /// The press: a coin button acts at once; a rewarded one shows a video when one is ready and acts
  /// only when it was earned.
  void OnClick();

  const std::string& placement() const { return _placement; }

 private:
  void RefreshAvailability();
  void ShowUnavailable(bool pShown);
  void Act();
  engine::Ref<engine::Button> _btn;
  std::string _placement;
  RewardedAvailability _offer;
};
