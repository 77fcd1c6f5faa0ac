#include "services/BrellowSDK.h"

#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/PartnerSdks.h"
#include "services/BrellowInternal.h"
#include "services/analytics_adapters/AttributionManager.h"
#include "services/crosspromo_bridge/BrellowPromo.h"
#include "services/crosspromo_bridge/InternalCrossPromoManager.h"

namespace Brellow {
namespace {

void Step(std::string_view pStep) {
  engine::Trace::Line("bootstrap").Str("step", pStep).Emit();
}

engine::Ref<BrellowSDK>& TheInstance() {
  static engine::Ref<BrellowSDK> instance;
  return instance;
}

/// The analytics SDK's object: writes the SDK's buffer once a second and when the app ends.
class AnalyticsSdkHost final : public engine::Component {
 public:
  void Update() override {
    if (auto* sdk = platform::AnalyticsSdk::CurrentOrNull()) sdk->Update();
  }
  void OnDestroy() override {
    if (auto* sdk = platform::AnalyticsSdk::CurrentOrNull()) sdk->OnQuit();
  }
};

}  // namespace

BrellowSDK* BrellowSDK::Instance() {
  return TheInstance().Get();
}

NiloSDK::Advertisement::AdvertisementManager& BrellowSDK::Advertisement() {
  static NiloSDK::Advertisement::AdvertisementManager manager;
  return manager;
}

NiloSDK::Analytics::AnalyticsManager& BrellowSDK::Analytics() {
  static NiloSDK::Analytics::AnalyticsManager manager;
  return manager;
}

NiloSDK::CrossPromo::CrossPromoManager& BrellowSDK::CrossPromo() {
  static NiloSDK::CrossPromo::CrossPromoManager manager;
  return manager;
}

void BrellowSDK::ResetForNewRun() {
  Analytics().Clear();
  CrossPromo().Clear();
  Advertisement().Clear();
  Internal::BrellowInternal::ResetForNewRun();
  BrellowCrossPromotion::NativeSDK::BrellowPromo::Reset();
  platform::AttributionSdk::Instance().Reset();
  platform::SocialSdk::Instance().Reset();
}

void BrellowSDK::Awake() {
  // The internal cross-promotion manager and its callbacks live on this object; the first use of
  // the internal access point (here) makes the internal managers and loads the configuration.
  object().AddComponent<Internal::CrossPromo::CrossPromoManager>();
  Step("cross-promotion manager");
  TheInstance() = this;
  Initialize();
}

void BrellowSDK::OnDestroy() {
  if (TheInstance().Get() == this) TheInstance().Reset();
}

void BrellowSDK::Initialize() {
  Step("cross-promotion initialise");
  CrossPromo().Initialize([] {
    Step("cross-promotion ready");
    if (startAds) {
      Step("ads initialise");
      startAds();
    } else {
      Step("ads initialise: no ads in this build");
    }
    const bool consent = CrossPromo().GetGdprValue();
    Step(consent ? "analytics initialise: consent given" : "analytics wait: no consent");
    Analytics().Initialize();
  });
}

void SDKSetup::SetupSDK() {
  engine::World& world = engine::World::Current();
  if (world.FindObject(MainObjectName)) return;
  engine::SceneObject* attribution = world.CreateObject(Internal::Analytics::AttributionManager::kObjectName);
  world.DontDestroyOnLoad(attribution);
  attribution->AddComponent<Internal::Analytics::AttributionManager>();
  Step("attribution object");
  engine::SceneObject* sdk = world.CreateObject(MainObjectName);
  world.DontDestroyOnLoad(sdk);
  Step("BrellowSDK object");
  sdk->AddComponent<BrellowSDK>();
  engine::SceneObject* analytics = world.CreateObject(AnalyticsObjectName);
  world.DontDestroyOnLoad(analytics);
  analytics->AddComponent<AnalyticsSdkHost>();
  Step("analytics SDK object");
}

}  // namespace Brellow
