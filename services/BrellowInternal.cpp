#include "services/BrellowInternal.h"


#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "services/ads/InternalAdvertisementManager.h"

namespace Brellow::Internal {

namespace {

struct Loaded {
  bool configurationRead = false;
  std::shared_ptr<const Configuration::GameInfos> configuration;
  std::shared_ptr<const Configuration::BrellowCustomConstants> constants;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

const Configuration::GameInfos* BrellowInternal::ConfigurationObject() {
  Loaded& s = State();
  if (!s.configurationRead) {
    s.configurationRead = true;
    std::string error;
    if (auto doc = engine::Assets::LoadJson("config", "BrellowSettings", &error)) {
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
      if (auto doc = engine::Assets::LoadJson("config", "BrellowConstants", &error)) {
        constants = Configuration::BrellowCustomConstants::FromJson(*doc, &error);
      }
      if (!constants) engine::Log::Error("publisher constants 'BrellowConstants': " + error + "; using the defaults");
    }
    s.constants = constants ? constants : std::make_shared<const Configuration::BrellowCustomConstants>();
  }
  return *s.constants;
}

namespace {
std::unique_ptr<Advertisement::AdvertisementManager>& AdvertisementSlot() {
  static std::unique_ptr<Advertisement::AdvertisementManager> manager;
  return manager;
}
}  // namespace

Advertisement::AdvertisementManager& BrellowInternal::Advertisement() {
  auto& slot = AdvertisementSlot();
  if (!slot) slot = std::make_unique<Advertisement::AdvertisementManager>();
  return *slot;
}

void BrellowInternal::ResetAdvertisement() { AdvertisementSlot().reset(); }

void BrellowInternal::ResetConfiguration() { State() = Loaded{}; }

}  // namespace Brellow::Internal
