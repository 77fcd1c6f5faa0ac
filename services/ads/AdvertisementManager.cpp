/*
 * Puts the game's ad calls through to the internal advertisement manager and keeps the strip
 * behind the banner in step with it. Full-screen ads are forwarded at once, while a banner request
 * first passes through WaitForSdk, which queues it until the mediation SDK is up. Initialize has
 * to run first, since it makes the strip and starts the SDK that the queue waits for.
 */
#include "services/ads/AdvertisementManager.h"

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiImage.h"
#include "services/BrellowInternal.h"
#include "services/ads/InternalAdvertisementManager.h"

namespace Brellow::NiloSDK::Advertisement {

using Internal::BrellowInternal;

void AdvertisementManager::CreateStrip() {
  // A live strip is kept, so a repeated Initialize makes no second one.
  if (_bannerBackground.Get()) return;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  engine::SceneObject* strip = world->Instantiate("UI/BannerBackground");
  if (!strip) return;
  // The strip has to outlive the scene it was made in, because the references to it are filled
  // only here.
  world->DontDestroyOnLoad(strip);
  _bannerBackground = strip;
  std::vector<engine::UiImage*> images;
  strip->GetComponentsInChildren<engine::UiImage>(images, true);
  if (!images.empty()) {
    _bannerBackgroundImage = images.front();
    if (auto* rect = images.front()->object().GetComponent<engine::RectNode>()) {
      rect->SetSizeWithCurrentAnchors(
          1, static_cast<float>(BrellowInternal::ConfigurationConstants().BannerHeight));
    }
  }
  // Starts hidden to agree with _bannerDisplayed being false; otherwise SetBannerDisplayed(false)
  // would see no change and leave it visible.
  strip->SetActive(false);
}

void AdvertisementManager::Initialize() {
  CreateStrip();
  BrellowInternal::Advertisement().Initialize();
}

bool AdvertisementManager::IsInterstitialAvailable() {
  return BrellowInternal::Advertisement().IsInterstitialAvailable();
}
bool AdvertisementManager::IsRewardedVideoAvailable() {
  return BrellowInternal::Advertisement().IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowInterstitial(std::function<void(bool)> onDone) {
  BrellowInternal::Advertisement().ShowInterstitial(std::move(onDone));
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool)> rewardedFinished) {
  BrellowInternal::Advertisement().ShowRewardedVideo(std::move(rewardedFinished));
}

void AdvertisementManager::WaitForSdk(std::function<void()> then) {
  if (BrellowInternal::Advertisement().IsSdkInitialized()) {
    then();
    return;
  }
  // Without a tween runner nothing could poll, so the request is dropped and not queued.
  if (!engine::Tweens::CurrentOrNull()) return;
  _waitingForSdk.push_back(std::move(then));
  // Only the request that makes the queue non-empty starts the polling. A second or third one
  // joins the loop already running, so there is one check per frame however many wait.
  if (_waitingForSdk.size() == 1) PollSdk();
}

void AdvertisementManager::PollSdk() {
  // Checked once a frame until the SDK is up; forever if it never comes. The call holds only `this`,
  // so the wait allocates nothing frame after frame.
  engine::Tweens* tweens = engine::Tweens::CurrentOrNull();
  if (!tweens || _waitingForSdk.empty()) return;
  tweens->DelayedCall(
      0,
      [this] {
        if (!BrellowInternal::Advertisement().IsSdkInitialized()) {
          PollSdk();
          return;
        }
        std::vector<std::function<void()>> ready;
        // The queue is emptied before anything runs, so a callback that asks for another wait
        // cannot change the list being walked.
        ready.swap(_waitingForSdk);
        for (auto& then : ready) then();
      },
      true);
}

void AdvertisementManager::ShowBanner(std::function<void()> onDone) {
  WaitForSdk([this, onDone = std::move(onDone)] {
    BrellowInternal::Advertisement().ShowBanner([this, onDone] {
      if (onDone) onDone();
      SetBannerDisplayed(true);
    });
  });
}

void AdvertisementManager::ShowBanner(engine::Color color, std::function<void()> onDone) {
  // Wraps the caller's callback so that the colour is set when the banner reports shown: first the
  // caller's onDone, then the colour, then the strip's SetBannerDisplayed(true).
  ShowBanner([this, color, onDone = std::move(onDone)] {
    if (onDone) onDone();
    if (engine::UiImage* image = _bannerBackgroundImage.Get()) image->SetColor(color);
  });
}

void AdvertisementManager::HideBanner() {
  BrellowInternal::Advertisement().HideBanner(nullptr);
  SetBannerDisplayed(false);
}

void AdvertisementManager::ShowTestSuite() {
  BrellowInternal::Advertisement().ShowTestSuite();
}

void AdvertisementManager::SetBannerDisplayed(bool value) {
  // The bridge's ShowBanner also sets this to true, so the later call from the shown callback
  // usually ends here.
  if (value == _bannerDisplayed) return;
  _bannerDisplayed = value;
  if (engine::SceneObject* strip = _bannerBackground.Get()) strip->SetActive(value);
}

}  // namespace Brellow::NiloSDK::Advertisement
