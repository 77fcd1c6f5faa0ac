/*
 * Fixes the platform and the configuration pointer when an ad manager or bridge is constructed,
 * and picks the matching half of the configuration on request; a configuration that appears later
 * is not picked up.
 */
#include "services/ads/AdvertisementBase.h"

#include <cassert>

#include "services/BrellowInternal.h"

namespace Brellow::Internal::Advertisement {

AdvertisementBase::AdvertisementBase()
    : ConfigurationType(Configuration::RunningOnAndroid() ? Configuration::ConfigType::Android
                                                          : Configuration::ConfigType::Ios),
      Configuration(BrellowInternal::ConfigurationObject()) {}

const Configuration::GameConfiguration& AdvertisementBase::PlatformConfiguration() const {
  // Check Configuration for null before calling: assert does nothing in NDEBUG builds.
  assert(Configuration && "no publisher configuration");
  return ConfigurationType == Configuration::ConfigType::Android ? Configuration->AndroidConfiguration
                                                                 : Configuration->IosConfiguration;
}

}  // namespace Brellow::Internal::Advertisement
