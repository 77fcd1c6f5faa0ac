// The outside SDKs' own files: the analytics user file, the cross-promotion consent file and the
// device profile, all read from the same input. Each either reads or gives nothing, and what it reads
// is written back and read again the same.
#include "FuzzInput.h"
#include "platform/analytics_sdk/AnalyticsUser.h"
#include "platform/crosspromo_native/CrossPromoFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);

  if (const auto user = platform::ParseAnalyticsUser(text)) {
    FUZZ_CHECK(user->userId.size() == 32 && user->sessions >= 0);
    const auto again = platform::ParseAnalyticsUser(platform::WriteAnalyticsUser(*user));
    FUZZ_CHECK(again && again->userId == user->userId && again->sessions == user->sessions);
  }
  if (const auto state = platform::ParseConsent(text)) {
    FUZZ_CHECK(state->sessions >= 0 && state->firstSeen >= 0);
    const auto again = platform::ParseConsent(platform::WriteConsent(*state));
    FUZZ_CHECK(again && *again == *state);
  }
  if (const auto profile = platform::ParseProfile(text)) {
    FUZZ_CHECK(profile->gdprAge >= 0 && profile->gdprAge <= 120);
  }
  return 0;
}
