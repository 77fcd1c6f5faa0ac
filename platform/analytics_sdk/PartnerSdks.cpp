#include "platform/analytics_sdk/PartnerSdks.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace platform {

AttributionSdk::~AttributionSdk() {
  Uninstall(*this);
}

void AttributionSdk::InitSdk(const std::string& pAppKey, const std::string& pAppId) {
  _appKey = pAppKey;
  _appId = pAppId;
  if (pAppKey.empty()) engine::Log::Error("attribution SDK: no app key; it stays stopped");
}

void AttributionSdk::Start() {
  if (_appKey.empty() || _started) return;
  _started = true;
  engine::Trace::Line("attribution").Str("op", "start").Str("appId", _appId).Emit();
}

void AttributionSdk::SendEvent(const std::string& pName,
                               const std::map<std::string, std::string>& pParameters) {
  if (!_started) return;
  _events.push_back({pName, pParameters});
  auto line = engine::Trace::Line("attribution");
  line.Str("op", "event").Str("name", pName);
  for (const auto& [key, value] : pParameters) line.Str(key, value);
  line.Emit();
}

SocialSdk::~SocialSdk() {
  Uninstall(*this);
}

void SocialSdk::Init(const std::string& pAppId, const std::function<void(bool)>& pOnDone) {
  _appId = pAppId;
  _initialized = !pAppId.empty();
  engine::Trace::Line("social").Str("op", "init").Bool("ok", _initialized).Emit();
  if (pOnDone) pOnDone(_initialized);
}

void SocialSdk::ActivateApp() {
  if (!_initialized) return;
  ++_activations;
  engine::Trace::Line("social").Str("op", "activateApp").Int("count", _activations).Emit();
}

}  // namespace platform
