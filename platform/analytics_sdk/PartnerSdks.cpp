/*
 * Records attribution events and social activations as trace lines, each behind a gate. InitSdk
 * stores the key and Start opens the gate; events sent before that are dropped uncounted, while
 * the social SDK's Init does both steps at once. Sent events also go into a ring of reused slots,
 * where the running total _sent decides both the slot to write and the slots recent() reads.
 */
#include "platform/analytics_sdk/PartnerSdks.h"

#include <stdexcept>
#include <string>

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
  // Every kept slot gets room for an event of ours now, so sending one later allocates nothing.
  for (Event& slot : _recent) {
    slot.name.reserve(32);
    slot._parameters.resize(kParameterRoom);
    for (auto& [key, value] : slot._parameters) {
      key.reserve(16);
      value.reserve(48);
    }
  }
  engine::Trace::Line("attribution").Str("op", "start").Str("appId", _appId).Emit();
}

void AttributionSdk::SendEvent(std::string_view pName, std::initializer_list<Parameter> pParameters) {
  if (!_started) return;
  Event& kept = _recent[_sent % kRecentEvents];
  ++_sent;
  kept.name.assign(pName);
  // The vector only grows, so _count, not its size, tells how many entries belong to this event.
  // With 6 entries and 2 parameters, entries 2 to 5 are left over and parameters() hides them.
  if (kept._parameters.size() < pParameters.size()) kept._parameters.resize(pParameters.size());
  kept._count = 0;
  for (const auto& [key, value] : pParameters) {
    auto& [keptKey, keptValue] = kept._parameters[kept._count++];
    keptKey.assign(key);
    keptValue.assign(value);
  }
  auto line = engine::Trace::Line("attribution");
  line.Str("op", "event").Str("name", pName);
  for (const auto& [key, value] : pParameters) line.Str(key, value);
  line.Emit();
}

const AttributionSdk::Event& AttributionSdk::recent(size_t pIndex) const {
  const size_t count = recentCount();
  if (pIndex >= count) {
    throw std::out_of_range("attribution SDK: recent event " + std::to_string(pIndex) + " of " +
                            std::to_string(count));
  }
  // After 70 events count is 64: index 0 reads slot (70 - 64 + 0) % 64 = 6, the oldest kept. The
  // reference is to the slot itself, which a later event overwrites.
  return _recent[(_sent - count + pIndex) % kRecentEvents];
}

const std::string* AttributionSdk::Event::Find(std::string_view pKey) const {
  for (const auto& [key, value] : parameters()) {
    // With a duplicate key the first one given wins.
    if (key == pKey) return &value;
  }
  return nullptr;
}

SocialSdk::~SocialSdk() {
  Uninstall(*this);
}

void SocialSdk::Init(const std::string& pAppId, const std::function<void(bool)>& pOnDone) {
  _appId = pAppId;
  _initialized = !pAppId.empty();
  engine::Trace::Line("social").Str("op", "init").Bool("ok", _initialized).Emit();
  // Runs inside Init with _initialized already set, so the callback may call ActivateApp.
  if (pOnDone) pOnDone(_initialized);
}

void SocialSdk::ActivateApp() {
  if (!_initialized) return;
  ++_activations;
  engine::Trace::Line("social").Str("op", "activateApp").Int("count", _activations).Emit();
}

}  // namespace platform
