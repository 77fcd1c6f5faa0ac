/*
 * Creates the persistent objects of the publisher services and runs their start-up sequence.
 * SetupSDK makes the objects; waking the main one starts the internal managers, then
 * cross-promotion, whose ready callback goes on to ads and analytics. The static accessors fetch
 * the facades from the current publisher services, so those must exist before the hook runs.
 */
#include "services/BrellowSDK.h"

#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "services/BrellowInternal.h"
#include "services/PublisherServices.h"
#include "services/analytics_adapters/AttributionManager.h"
#include "services/crosspromo_bridge/InternalCrossPromoManager.h"

namespace Brellow {
namespace {

void Step(std::string_view pStep) {
  engine::Trace::Line("bootstrap").Str("step", pStep).Emit();
}

// The one place the live component is remembered: Awake sets it, OnDestroy clears it and Instance
// reads it.
engine::Ref<BrellowSDK>& TheInstance() {
  static engine::Ref<BrellowSDK> instance;
  return instance;
}

/// The analytics SDK's object: writes the SDK's buffer once a second and when the app ends.
class AnalyticsSdkHost final : public engine::Component {
 public:
  void Update() override {
    // The SDK is looked up on each call and may be absent, in which case the frame does nothing.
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
  return PublisherServices::Current().advertisement;
}

NiloSDK::Analytics::AnalyticsManager& BrellowSDK::Analytics() {
  return PublisherServices::Current().analytics;
}

NiloSDK::CrossPromo::CrossPromoManager& BrellowSDK::CrossPromo() {
  return PublisherServices::Current().crossPromo;
}

void BrellowSDK::Awake() {
  // The internal managers first; then the internal cross-promotion manager and its callbacks, which
  // live on this object.
  Internal::BrellowInternal::Start();
  object().AddComponent<Internal::CrossPromo::CrossPromoManager>();
  Step("cross-promotion manager");
  TheInstance() = this;
  Initialize();
}

void BrellowSDK::OnDestroy() {
  // Clears the reference only if it is still this component, so destroying an older one cannot
  // drop a newer one.
  if (TheInstance().Get() == this) TheInstance().Reset();
}

void BrellowSDK::Initialize() {
  Step("cross-promotion initialise");
  // The callback captures nothing and uses only static access, so it does not depend on the
  // component that started it.
  CrossPromo().Initialize([] {
    Step("cross-promotion ready");
    // An empty startAds skips only the ads; the analytics step below still runs.
    if (startAds) {
      Step("ads initialise");
      startAds();
    } else {
      Step("ads initialise: no ads in this build");
    }
    // Read here just for the trace line. Analytics().Initialize() checks the consent again and
    // makes the actual decision.
    const bool consent = CrossPromo().GetGdprValue();
    Step(consent ? "analytics initialise: consent given" : "analytics wait: no consent");
    Analytics().Initialize();
  });
}

void SDKSetup::SetupSDK() {
  engine::World& world = engine::World::Current();
  // The object's name is the mark that set-up has already happened, so a second call creates
  // nothing.
  if (world.FindObject(MainObjectName)) return;
  engine::SceneObject* attribution = world.CreateObject(Internal::Analytics::AttributionManager::kObjectName);
  world.DontDestroyOnLoad(attribution);
  attribution->AddComponent<Internal::Analytics::AttributionManager>();
  Step("attribution object");
  engine::SceneObject* sdk = world.CreateObject(MainObjectName);
  world.DontDestroyOnLoad(sdk);
  Step("BrellowSDK object");
  // Adding the component wakes it at once, so the whole Awake sequence starts inside this call.
  // The attribution object must already exist by then, and the analytics SDK's object does not
  // yet.
  sdk->AddComponent<BrellowSDK>();
  engine::SceneObject* analytics = world.CreateObject(AnalyticsObjectName);
  world.DontDestroyOnLoad(analytics);
  analytics->AddComponent<AnalyticsSdkHost>();
  Step("analytics SDK object");
}

}  // namespace Brellow
