#include "services/BrellowInternal.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/Assets.h"
#include "services/ads/InternalAdvertisementManager.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"

namespace Brellow::Internal {

namespace {

struct Loaded {
  bool filled = false;
  std::unique_ptr<Analytics::AnalyticsManager> analytics;
  std::unique_ptr<Advertisement::AdvertisementManager> advertisement;
  CrossPromo::CrossPromoManager* crossPromo = nullptr;
  bool configurationRead = false;
  std::shared_ptr<const Configuration::GameInfos> configuration;
  std::shared_ptr<const Configuration::BrellowCustomConstants> constants;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

void Step(std::string_view pStep) {
  engine::Trace::Line("bootstrap").Str("step", pStep).Emit();
}

/// The first use fills everything, in order.
Loaded& Filled() {
  Loaded& s = State();
  if (!s.filled) {
    s.filled = true;
    s.analytics = std::make_unique<Analytics::AnalyticsManager>();
    Step("internal analytics manager");
    BrellowInternal::Advertisement();
    Step("internal advertisement manager");
    BrellowInternal::ConfigurationObject();
    Step("configuration BrellowSettings");
    BrellowInternal::ConfigurationConstants();
    Step("configuration BrellowConstants");
  }
  return s;
}

}  // namespace

const Configuration::GameInfos* BrellowInternal::ConfigurationObject() {
  Loaded& s = State();
  if (!s.configurationRead) {
    s.configurationRead = true;
    std::string error;
    if (auto doc = engine::Assets::ReadJson("config", "BrellowSettings", &error)) {
      s.configuration = Configuration::GameInfos::FromJson(*doc, &error);
    }
    if (!s.configuration) engine::Log::Error("publisher configuration 'BrellowSettings': " + error);
  }
  return s.configuration.get();
}

const Configuration::BrellowCustomConstants& BrellowInternal::ConfigurationConstants() {
  Loaded& s = State();
  if (!s.constants) {
    std::shared_ptr<const Configuration::BrellowCustomConstants> constants;
    if (engine::Assets::Exists("config", "BrellowConstants")) {
      std::string error;
      if (auto doc = engine::Assets::ReadJson("config", "BrellowConstants", &error)) {
        constants = Configuration::BrellowCustomConstants::FromJson(*doc, &error);
      }
      if (!constants)
        engine::Log::Error("publisher constants 'BrellowConstants': " + error + "; using the defaults");
    }
    s.constants = constants ? constants : std::make_shared<const Configuration::BrellowCustomConstants>();
  }
  return *s.constants;
}

Analytics::AnalyticsManager& BrellowInternal::Analytics() {
  return *Filled().analytics;
}

Advertisement::AdvertisementManager& BrellowInternal::Advertisement() {
  Loaded& s = Filled();
  if (!s.advertisement) {
    s.advertisement = std::make_unique<Advertisement::AdvertisementManager>();
    // The mediation bridge reports its impressions to the analytics adapters.
    s.advertisement->SetAnalytics(s.analytics.get());
  }
  return *s.advertisement;
}

void BrellowInternal::ResetAdvertisement() {
  State().advertisement.reset();
}

CrossPromo::CrossPromoManager* BrellowInternal::CrossPromo() {
  return State().crossPromo;
}

void BrellowInternal::SetCrossPromo(CrossPromo::CrossPromoManager* pManager) {
  Filled().crossPromo = pManager;
}

void BrellowInternal::ResetConfiguration() {
  Loaded& s = State();
  s.configurationRead = false;
  s.configuration.reset();
  s.constants.reset();
}

void BrellowInternal::ResetForNewRun() {
  State() = Loaded{};
}

}  // namespace Brellow::Internal
