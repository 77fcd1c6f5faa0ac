/*
 * Turns a JSON document into a checked Profile, or into nullopt and one message about the first
 * fault found. FromText parses and hands over to FromJson, which fills a local Profile: top-level
 * values first, then the formats through ReadFormat, then the networks. Number does the range
 * checks throughout and leaves its output alone when a key is absent, which is how defaults
 * survive. The error pointer must not be null, since failures are written through it unchecked.
 * The two name tables serve both the parsing and the name functions.
 */
#include "platform/mediation/NetworkProfile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace platform::mediation {

namespace {
// Indexed by AdFormat and, below, by Viewer, so the order must match the enumerators; the same
// strings are the keys and values accepted in the JSON.
constexpr std::string_view kFormatNames[] = {"interstitial", "rewarded", "banner"};
constexpr std::string_view kViewerNames[] = {"watch", "closeEarly", "noFill", "failDisplay"};

/// Reads an optional number in [lo, hi] into `out`.
bool Number(const nlohmann::json& o, const char* key, float lo, float hi, float& out,
            const std::string& where, std::string* error) {
  if (!o.contains(key)) return true;
  const nlohmann::json& v = o[key];
  // The type test comes first because get<double> throws on a non-number. NaN compares false
  // against both bounds, so only the isfinite test stops it.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
    *error = where + key + " must be a number from " + nlohmann::json(lo).dump() + " to " +
             nlohmann::json(hi).dump();
    return false;
  }
  out = v.get<float>();
  return true;
}

bool ReadFormat(const nlohmann::json& o, AdFormat f, FormatProfile& p, std::string* error) {
  const std::string where = "formats." + std::string(kFormatNames[static_cast<int>(f)]) + ".";
  if (!o.is_object()) {
    *error = where.substr(0, where.size() - 1) + " must be an object";
    return false;
  }
  if (o.contains("loadLatency")) {
    const nlohmann::json& l = o["loadLatency"];
    if (l.is_number()) {
      // A single number goes through Number into the minimum and is copied to the maximum, so 2
      // gives the fixed latency [2, 2].
      if (!Number(o, "loadLatency", 0, 600, p.loadLatencyMin, where, error)) return false;
      p.loadLatencyMax = p.loadLatencyMin;
    } else if (l.is_array() && l.size() == 2 && l[0].is_number() && l[1].is_number() &&
               std::isfinite(l[0].get<double>()) && std::isfinite(l[1].get<double>()) &&
               l[0].get<double>() >= 0 && l[0].get<double>() <= l[1].get<double>() &&
               l[1].get<double>() <= 600) {
      p.loadLatencyMin = l[0].get<float>();
      p.loadLatencyMax = l[1].get<float>();
    } else {
      *error = where + "loadLatency must be seconds or [min, max] with 0 <= min <= max <= 600";
      return false;
    }
  }
  // A banner reads its period from "refresh" and the full-screen formats from "duration", both
  // into the same field. A value of 4 is therefore accepted for an interstitial but refused for a
  // banner.
  const float minDuration = f == AdFormat::Banner ? 5.0f : 1.0f;
  return Number(o, "fillRate", 0, 1, p.fillRate, where, error) &&
         Number(o, "displayFailureRate", 0, 1, p.displayFailureRate, where, error) &&
         Number(o, f == AdFormat::Banner ? "refresh" : "duration", minDuration, 600, p.duration, where,
                error);
}
}  // namespace

std::string_view AdFormatName(AdFormat f) {
  return kFormatNames[static_cast<int>(f)];
}
std::string_view ViewerName(Viewer v) {
  return kViewerNames[static_cast<int>(v)];
}

std::optional<Profile> Profile::FromJson(const nlohmann::json& doc, std::string* error) {
  if (!doc.is_object()) {
    *error = "the profile must be a JSON object";
    return std::nullopt;
  }
  Profile p;
  // Set before any reading, because FormatProfile has one default duration for all formats; a
  // document that omits the field keeps these.
  p.formats[0].duration = 5;
  p.formats[1].duration = 10;
  p.formats[2].duration = 30;
  if (!Number(doc, "initDelay", 0, 600, p.initDelay, "", error) ||
      !Number(doc, "closeAfter", 0, 60, p.closeAfter, "", error) ||
      !Number(doc, "screenDensity", 0, 8, p.screenDensity, "", error)) {
    return std::nullopt;
  }
  if (doc.contains("countryCode")) {
    const auto& c = doc["countryCode"];
    // Tests plain ASCII ranges. The length check counts bytes, so a single accented letter in
    // UTF-8 also has size 2 and is refused here.
    const auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    if (!c.is_string() || c.get<std::string>().size() != 2 || !letter(c.get<std::string>()[0]) ||
        !letter(c.get<std::string>()[1])) {
      *error = "countryCode must be a two-letter code (ASCII letters)";
      return std::nullopt;
    }
    p.countryCode = c.get<std::string>();
  }
  if (doc.contains("tablet")) {
    if (!doc["tablet"].is_boolean()) {
      *error = "tablet must be true or false";
      return std::nullopt;
    }
    p.tablet = doc["tablet"].get<bool>();
  }
  if (doc.contains("viewer")) {
    const auto& v = doc["viewer"];
    bool found = false;
    // A viewer that is not a string makes the loop run zero times, so it ends in the same error as
    // an unknown name.
    for (size_t i = 0; v.is_string() && i < std::size(kViewerNames); ++i) {
      if (v.get<std::string>() == kViewerNames[i]) {
        p.viewer = static_cast<Viewer>(i);
        found = true;
      }
    }
    if (!found) {
      *error = "viewer must be one of watch, closeEarly, noFill, failDisplay";
      return std::nullopt;
    }
  }
  if (doc.contains("formats")) {
    const auto& formats = doc["formats"];
    if (!formats.is_object()) {
      *error = "formats must be an object";
      return std::nullopt;
    }
    // Walks the known formats rather than the document's keys, so an unknown format name is
    // ignored, not reported.
    for (int i = 0; i < 3; ++i) {
      const std::string key(kFormatNames[i]);
      if (formats.contains(key) && !ReadFormat(formats[key], static_cast<AdFormat>(i), p.formats[i], error)) {
        return std::nullopt;
      }
    }
  }
  if (!doc.contains("networks")) return p;  // the default network
  const auto& networks = doc["networks"];
  if (!networks.is_array() || networks.empty()) {
    *error = "networks must be a list of at least one network";
    return std::nullopt;
  }
  // Drops the built-in house network, so the listed networks replace it instead of joining it.
  p.networks.clear();
  for (size_t n = 0; n < networks.size(); ++n) {
    const auto& o = networks[n];
    const std::string where = "networks[" + std::to_string(n) + "].";
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string() ||
        o["name"].get<std::string>().empty()) {
      *error = where + "name must be a non-empty string";
      return std::nullopt;
    }
    NetworkProfile net;
    net.name = o["name"].get<std::string>();
    if (!Number(o, "weight", 0, 1e6f, net.weight, where, error)) return std::nullopt;
    if (o.contains("revenue")) {
      const auto& r = o["revenue"];
      if (!r.is_object()) {
        *error = where + "revenue must be an object";
        return std::nullopt;
      }
      for (int i = 0; i < 3; ++i) {
        // This float only serves the range check and is then discarded; kept as the figure, 0.1
        // would become about 0.10000000149.
        float value = 0;
        if (!Number(r, std::string(kFormatNames[i]).c_str(), 0, 1000, value, where + "revenue.", error)) {
          return std::nullopt;
        }
        net.revenue[i] = r.value(std::string(kFormatNames[i]), 0.0);  // the exact figure, not the float
      }
    }
    p.networks.push_back(std::move(net));
  }
  // Number has already refused negative weights, so the total is 0 only when every weight is 0.
  // Weights 0 and 3 pass; 0 and 0 fail.
  float total = 0;
  for (const auto& net : p.networks) total += net.weight;
  if (total <= 0) {
    *error = "networks: at least one network needs a weight above 0";
    return std::nullopt;
  }
  return p;
}

std::optional<Profile> Profile::FromText(std::string_view text, std::string* error) {
  nlohmann::json doc;
  if (!engine::ParseJsonObject(text, doc, error, "the profile must be a JSON object")) return std::nullopt;
  return FromJson(doc, error);
}

}  // namespace platform::mediation
