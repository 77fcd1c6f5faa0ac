/*
 * Holds the run's internal managers and configuration behind static accessors, with the state
 * itself owned by the publisher services. The two configuration assets are read when that state is
 * constructed; the managers appear later, in Start. The accessors for ads and analytics therefore
 * need Start first, while the configuration can be read before it.
 */
#include "services/BrellowInternal.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/Assets.h"
#include "services/PublisherServices.h"
#include "services/ads/InternalAdvertisementManager.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"

namespace Brellow::Internal {

namespace {

BrellowInternal::State& S() {
  return PublisherServices::Current().internal;
}

void Step(std::string_view pStep) {
  engine::Trace::Line("bootstrap").Str("step", pStep).Emit();
}

// Reading and parsing share one error text, so a failure of either ends in a single log line and a
// null result.
std::shared_ptr<const Configuration::GameInfos> ReadConfiguration() {
  std::string error;
  std::shared_ptr<const Configuration::GameInfos> configuration;
  if (auto doc = engine::Assets::ReadJson("config", "BrellowSettings", &error)) {
    configuration = Configuration::GameInfos::FromJson(*doc, &error);
  }
  if (!configuration) engine::Log::Error("publisher configuration 'BrellowSettings': " + error);
  return configuration;
}

std::shared_ptr<const Configuration::BrellowCustomConstants> ReadConstants() {
  std::shared_ptr<const Configuration::BrellowCustomConstants> constants;
  // Testing for existence first lets an absent asset fall back to the defaults silently, while one
  // that is present but unreadable is logged. The result is never null, which
  // ConfigurationConstants relies on when it dereferences it.
  if (engine::Assets::Exists("config", "BrellowConstants")) {
    std::string error;
    if (auto doc = engine::Assets::ReadJson("config", "BrellowConstants", &error)) {
      constants = Configuration::BrellowCustomConstants::FromJson(*doc, &error);
    }
    if (!constants)
      engine::Log::Error("publisher constants 'BrellowConstants': " + error + "; using the defaults");
  }
  return constants ? constants : std::make_shared<const Configuration::BrellowCustomConstants>();
}

}  // namespace

BrellowInternal::State::State() : configuration(ReadConfiguration()), constants(ReadConstants()) {}
// Defined here because unique_ptr needs the complete manager types to delete them. Members go in
// reverse order of declaration, so the advertisement manager is destroyed before the analytics
// manager it points to.
BrellowInternal::State::~State() = default;

void BrellowInternal::Start() {
  State& s = S();
  // The analytics pointer doubles as the "started" mark, which Started also tests.
  if (s.analytics) return;
  // Made first because the advertisement manager is handed a raw pointer to it below.
  s.analytics = std::make_unique<Analytics::AnalyticsManager>();
  Step("internal analytics manager");
  s.advertisement = std::make_unique<Advertisement::AdvertisementManager>();
  // The mediation bridge reports its impressions to the analytics adapters.
  s.advertisement->SetAnalytics(s.analytics.get());
  Step("internal advertisement manager");
  // Nothing is loaded at this point: the assets were read with the state, and these two lines only
  // record the steps.
  Step("configuration BrellowSettings");
  Step("configuration BrellowConstants");
}

bool BrellowInternal::Started() {
  return S().analytics != nullptr;
}

const Configuration::GameInfos* BrellowInternal::ConfigurationObject() {
  return S().configuration.get();
}

const Configuration::BrellowCustomConstants& BrellowInternal::ConfigurationConstants() {
  return *S().constants;
}

Analytics::AnalyticsManager& BrellowInternal::Analytics() {
  State& s = S();
  assert(s.analytics && "BrellowInternal::Start (the publisher start-up) runs first");
  return *s.analytics;
}

Advertisement::AdvertisementManager& BrellowInternal::Advertisement() {
  State& s = S();
  assert(s.advertisement && "BrellowInternal::Start (the publisher start-up) runs first");
  return *s.advertisement;
}

CrossPromo::CrossPromoManager* BrellowInternal::CrossPromo() {
  return S().crossPromo;
}

// The pointer is not owned, so the manager must stay alive for as long as it is registered here.
void BrellowInternal::SetCrossPromo(CrossPromo::CrossPromoManager* pManager) {
  S().crossPromo = pManager;
}

}  // namespace Brellow::Internal
