// The simulated ad network's profile (the --ads file): it either reads within the ranges its
// header promises or fails with an error naming what is wrong; never a crash.
#include <cmath>

#include "FuzzInput.h"
#include "platform/mediation/NetworkProfile.h"

using platform::mediation::Profile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto profile = Profile::FromText(fuzz::Text(data, size), &error);
  if (!profile) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(profile->initDelay >= 0 && profile->closeAfter >= 0 && profile->screenDensity >= 0);
  FUZZ_CHECK(!profile->networks.empty());
  float total = 0;
  for (const auto& net : profile->networks) {
    FUZZ_CHECK(!net.name.empty() && net.weight >= 0 && std::isfinite(net.weight));
    for (double r : net.revenue) FUZZ_CHECK(r >= 0 && std::isfinite(r));
    total += net.weight;
  }
  FUZZ_CHECK(total > 0);
  for (const auto& f : profile->formats) {
    FUZZ_CHECK(f.fillRate >= 0 && f.fillRate <= 1 && f.displayFailureRate >= 0 && f.displayFailureRate <= 1);
    FUZZ_CHECK(f.loadLatencyMin >= 0 && f.loadLatencyMin <= f.loadLatencyMax && f.duration >= 0);
  }
  return 0;
}
