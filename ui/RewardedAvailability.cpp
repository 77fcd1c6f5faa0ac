/*
 * Keeps a control in step with whether a rewarded video can be shown, and shows one on request.
 * Follow reports the current state and then listens for changes until Stop. Without an
 * Advertisement instance the state is not ready and no video is shown.
 */
#include "ui/RewardedAvailability.h"

#include "engine/scene/Component.h"
#include "services/Advertisement.h"

using BrellowTools::NiloManager::Advertisement;

bool RewardedAvailability::Ready() {
  const Advertisement* ads = Advertisement::Instance();
  return ads && ads->IsRewardedVideoAvailable();
}

void RewardedAvailability::Follow(const engine::Component& pOwner, const std::string& pPlacement,
                                  const std::function<void(bool)>& pShow) {
  // Comes before the null check so that the control gets a state even without an ad service.
  pShow(Ready());
  Advertisement* ads = Advertisement::Instance();
  if (!ads) return;
  ads->ProposeRewardedVideo(pPlacement);
  // Stop unsubscribes with these ids and a second Follow overwrites them, so call Stop in between.
  // Each lambda holds its own copy of pShow, so the caller's function need not outlive this call.
  _availableId = engine::Listen(ads->OnRewardedVideoAvailable, pOwner, [pShow] { pShow(true); });
  _notAvailableId = engine::Listen(ads->OnRewardedVideoNotAvailable, pOwner, [pShow] { pShow(false); });
}

void RewardedAvailability::Stop() {
  if (Advertisement* ads = Advertisement::Instance()) {
    ads->OnRewardedVideoAvailable.Unsubscribe(_availableId);
    ads->OnRewardedVideoNotAvailable.Unsubscribe(_notAvailableId);
  }
  _availableId = _notAvailableId = 0;
}

bool RewardedAvailability::Show(const std::string& pPlacement, std::function<void(bool)> pDone) {
  Advertisement* ads = Advertisement::Instance();
  // Checked again because availability may have changed since the last report. When this returns
  // false, pDone is not called.
  if (!ads || !ads->IsRewardedVideoAvailable()) return false;
  ads->ShowRewardedVideo(pPlacement, std::move(pDone));
  return true;
}
