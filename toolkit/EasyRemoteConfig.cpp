/*
 * Overwrites registered settings in place with remote values and reports each outcome. Register
 * stores a pointer to the field and a copy of its value at that moment; Initialize then connects
 * the SDK, whose notifications run Apply. Apply passes each entry's remote value to Set, which
 * converts, checks and stores it, then calls the listeners and finally the actions waiting for the
 * first fetch. Entries hold raw pointers, so the fields must outlive the registry.
 */
#include "toolkit/EasyRemoteConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "platform/remoteconfig/RemoteConfigSdk.h"
#include "toolkit/Analytics.h"

namespace BrellowTools::RemoteConfigs {

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Changes only ASCII letters, so the result does not depend on the locale.
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

/// A decimal integer with an optional sign; false when the text is anything else.
bool ParseInteger(const std::string& text, long long& out) {
  const std::string t = Trim(text);
  // A 64-bit integer needs at most 20 characters with its sign, so the limit still leaves room for
  // a few leading zeros.
  if (t.empty() || t.size() > 24) return false;
  size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (i == t.size()) return false;
  for (size_t j = i; j < t.size(); ++j) {
    if (t[j] < '0' || t[j] > '9') return false;
  }
  // strtoll reports overflow through errno but does not reset it on success, so an old error would
  // make a good number fail.
  errno = 0;
  out = std::strtoll(t.c_str(), nullptr, 10);
  return errno == 0;
}

/// A number in the invariant form: sign, digits with thousands separators, a decimal point and an
/// exponent. Not "nan" or "inf".
bool ParseFloat(const std::string& text, double& out) {
  std::string t = Trim(text);
  // Commas are dropped only ahead of the point or exponent: "1,234.5" becomes "1234.5", while
  // "1.234,5" keeps its comma and fails the character check.
  const auto point = t.find_first_of(".eE");
  std::string plain;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ',' && (point == std::string::npos || i < point)) continue;
    plain += t[i];
  }
  if (plain.empty()) return false;
  // strtod also reads "nan", "inf" and hexadecimal numbers; this check keeps them out.
  for (char c : plain) {
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return false;
  }
  char* end = nullptr;
  errno = 0;
  out = std::strtod(plain.c_str(), &end);
  // Parsing must reach the end of the text: "1.2.3" stops after "1.2" and is refused.
  return end == plain.c_str() + plain.size() && errno == 0 && std::isfinite(out);
}

}  // namespace

const char* ResultName(RemoteConfig::Result r) {
  switch (r) {
    case RemoteConfig::Result::Applied:
      return "applied";
    case RemoteConfig::Result::Missing:
      return "missing";
    case RemoteConfig::Result::WrongType:
      return "wrong type";
    case RemoteConfig::Result::OutOfRange:
      return "out of range";
    case RemoteConfig::Result::Unparsable:
      return "unparsable";
  }
  return "?";
}

RemoteConfig::RemoteConfig(std::string pKey, std::string pDescription, Field pField, double pMin, double pMax)
    : _key(std::move(pKey)), _description(std::move(pDescription)), _field(pField), _min(pMin), _max(pMax) {
  // The field's pointer type decides both the type name and which alternative _compiled holds. Set
  // relies on that match when it restores the value with std::get.
  std::visit(
      [this](auto* f) {
        _compiled = *f;
        using T = std::remove_pointer_t<decltype(f)>;
        if constexpr (std::is_same_v<T, int32_t>) _type = "Int";
        if constexpr (std::is_same_v<T, float>) _type = "Float";
        if constexpr (std::is_same_v<T, bool>) _type = "Bool";
        if constexpr (std::is_same_v<T, std::string>) _type = "String";
      },
      _field);
  _value = CurrentText();
  _received = _value;
}

std::string RemoteConfig::CurrentText() const {
  return std::visit(
      [](auto* f) -> std::string {
        using T = std::remove_pointer_t<decltype(f)>;
        if constexpr (std::is_same_v<T, int32_t>) return std::to_string(*f);
        if constexpr (std::is_same_v<T, float>) return NiloManager::Analytics::FloatText(*f);
        if constexpr (std::is_same_v<T, bool>) return *f ? "true" : "false";
        if constexpr (std::is_same_v<T, std::string>) return *f;
      },
      _field);
}

RemoteConfig::Result RemoteConfig::Set(const nlohmann::json* pRemote) {
  Result r = Result::Missing;
  if (pRemote) {
    const nlohmann::json& v = *pRemote;
    // Recorded before any check, so Received() also shows values that end up refused.
    _received = v.is_string() ? v.get<std::string>() : v.dump();
    r = std::visit(
        [&](auto* f) -> Result {
          using T = std::remove_pointer_t<decltype(f)>;
          if constexpr (std::is_same_v<T, bool>) {
            if (v.is_boolean()) {
              *f = v.get<bool>();
              return Result::Applied;
            }
            if (!v.is_string()) return Result::WrongType;
            // Case and outer blanks are ignored: " TRUE " is applied, "1" is unparsable, and the
            // JSON number 1 was already a wrong type.
            const std::string t = Lower(Trim(v.get<std::string>()));
            if (t != "true" && t != "false") return Result::Unparsable;
            *f = t == "true";
            return Result::Applied;
          } else if constexpr (std::is_same_v<T, int32_t>) {
            long long n = 0;
            if (v.is_number_integer()) {
              // Unsigned values above the int64_t maximum would wrap in the conversion below:
              // 18446744073709551615 would become -1 and might pass the range check.
              if (v.is_number_unsigned() &&
                  v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return Result::OutOfRange;
              n = v.get<int64_t>();
            } else if (v.is_string()) {
              if (!ParseInteger(v.get<std::string>(), n)) return Result::Unparsable;
            } else {
              return Result::WrongType;  // a fraction, a bool, a list...
            }
            // Register passes int32_t bounds, so a number that passes this check also fits the
            // cast below.
            if (static_cast<double>(n) < _min || static_cast<double>(n) > _max) return Result::OutOfRange;
            *f = static_cast<int32_t>(n);
            return Result::Applied;
          } else if constexpr (std::is_same_v<T, float>) {
            double d = 0;
            if (v.is_number()) {
              d = v.get<double>();
            } else if (v.is_string()) {
              if (!ParseFloat(v.get<std::string>(), d)) return Result::Unparsable;
            } else {
              return Result::WrongType;
            }
            // Written as a negated test so that a NaN, which fails both comparisons, would be
            // refused too.
            if (!(d >= _min && d <= _max)) return Result::OutOfRange;
            *f = static_cast<float>(d);
            return Result::Applied;
          } else {
            if (!v.is_string()) return Result::WrongType;
            *f = v.get<std::string>();
            return Result::Applied;
          }
        },
        _field);
    if (r != Result::Applied) {
      // Goes back to the compiled value, not the last applied one: with 30 compiled and 45 applied
      // earlier, a refused value leaves 30, whereas a missing key leaves 45.
      std::visit([this](auto* f) { *f = std::get<std::remove_pointer_t<decltype(f)>>(_compiled); }, _field);
    }
  }
  // Runs for a missing key as well, so Value() also picks up a change made directly to the field.
  _value = CurrentText();
  return r;
}

void EasyRemoteConfig::Register(std::string pKey, std::string pDescription, int32_t* pField, int32_t pMin,
                                int32_t pMax) {
  remoteConfigs.emplace_back(std::move(pKey), std::move(pDescription), pField, pMin, pMax);
}
void EasyRemoteConfig::Register(std::string pKey, std::string pDescription, float* pField, float pMin,
                                float pMax) {
  remoteConfigs.emplace_back(std::move(pKey), std::move(pDescription), pField, pMin, pMax);
}
void EasyRemoteConfig::Register(std::string pKey, std::string pDescription, bool* pField) {
  // The bounds 0 and 1 are only placeholders, as Set checks ranges for numbers alone.
  remoteConfigs.emplace_back(std::move(pKey), std::move(pDescription), pField, 0, 1);
}
void EasyRemoteConfig::OnRemoteConfigsUpdated(std::function<void()> pMethod) {
  onRemoteConfigsUpdateds.push_back(std::move(pMethod));
}

void EasyRemoteConfig::Initialize(platform::remoteconfig::RemoteConfigSdk* pSdk) {
  _sdk = backend == Backends::AnalyticsSdk ? pSdk : nullptr;
  if (!_sdk) return;
  if (_sdk->IsReady()) Apply();
  // The callback captures this object's address, so the object must stay alive and in place while
  // the SDK can still call it.
  _sdk->OnUpdated([this] { Apply(); });
}

void EasyRemoteConfig::Apply() {
  for (auto& entry : remoteConfigs) {
    // Without an SDK every entry counts as missing: fields stay as they are, but the events,
    // listeners and waiting actions still run.
    const nlohmann::json* remote = _sdk ? _sdk->Value(entry.Key()) : nullptr;
    const auto result = entry.Set(remote);
    if (result != RemoteConfig::Result::Missing) {
      auto line = engine::Trace::Line("remote");
      // Set returns Missing exactly when the pointer is null, so remote can be dereferenced here.
      line.Str("key", entry.Key()).Raw("value", remote->dump());
      if (result == RemoteConfig::Result::Applied) {
        line.Str("result", "applied");
      } else {
        line.Str("result", "refused").Str("reason", ResultName(result));
        engine::Log::Warning("remote configuration: " + entry.Key() + " = " + remote->dump() + " refused (" +
                             ResultName(result) + "); keeps " + entry.Value());
      }
      line.Str("inForce", entry.Value()).Emit();
    }
    NiloManager::Analytics::CustomEvent("EasyRemoteConfig:" + entry.Key() + ":" + entry.Received());
  }
  // Listeners run before the flag is set, so an action one of them passes to
  // WhenRemoteConfigFetched is queued and still runs at the end of this same call. A listener must
  // not register another listener, since that could reallocate the vector being walked.
  for (auto& method : onRemoteConfigsUpdateds) method();
  isRemoteConfigFetched = true;
  // The queue is moved out first so each action runs once, even if one of them triggers Apply
  // again.
  auto waiting = std::move(_whenFetched);
  _whenFetched.clear();
  for (auto& action : waiting) action();
}

void EasyRemoteConfig::WhenRemoteConfigFetched(std::function<void()> pAction) {
  if (isRemoteConfigFetched) {
    pAction();
  } else {
    _whenFetched.push_back(std::move(pAction));
  }
}

}  // namespace BrellowTools::RemoteConfigs
