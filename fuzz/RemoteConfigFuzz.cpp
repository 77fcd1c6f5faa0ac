// The remote configuration file: it either reads as an object of values that the SDK then delivers
// whole, or gives nothing; never a crash.
#include "FuzzInput.h"
#include "platform/remoteconfig/RemoteConfigSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto values = platform::remoteconfig::ParseRemoteConfig(fuzz::Text(data, size), &error);
  if (!values) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(values->is_object());
  platform::remoteconfig::RemoteConfigSdk sdk({});
  int delivered = 0;
  sdk.OnUpdated([&] { ++delivered; });
  sdk.Deliver(*values);
  FUZZ_CHECK(sdk.IsReady() && delivered == 1);
  for (const auto& [key, value] : values->items()) {
    const nlohmann::json* got = sdk.Value(key);
    FUZZ_CHECK(got && *got == value);
  }
  return 0;
}
