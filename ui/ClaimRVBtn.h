#pragma once
// The end-of-level claim: multiplies the level's coins by the value under the swinging pointer in
// exchange for a rewarded video. While no video is ready its overlay says so and a press does
// nothing; the no-thanks control still leads on.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/RewardedAvailability.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

class ClaimRVBtn : public engine::Component {
 public:
  /// Shown while no rewarded video is ready.
  engine::Ref<engine::SceneObject> unavailableImg;

  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  /// Shows or hides the overlay, announces the offer and follows the video's availability.
  void OnEnable() override;
  void OnDisable() override;
  /// The claim: pointer frozen, video shown; earned: paid; failed: the pointer swings on.
  void OnPress();

 private:
  void ShowUnavailable(bool pShown);
  engine::Ref<engine::Button> _btn;
  std::string _placement = "EndLevelMultiplier";
  RewardedAvailability _offer;
};
