/*
 * Turns clip JSON into keyframe tracks and reads values back out of them at a given time. Parsing
 * rejects non-finite values, decreasing key times and a length that is not above 0. Sampling
 * relies on that and only guards against empty channels and near-zero time gaps. Animator wraps
 * the play time once per clip and then samples each channel with the result.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetCache.h"

namespace engine {

namespace {

using nlohmann::json;

const AssetCache<AnimationClip> kCache("animation", "animations",
                                       [](std::string_view pName, const std::string& pText,
                                          std::string* pError) {
                                         return ClipPtr(AnimationClip::Parse(pName, pText, pError));
                                       });

bool ParseEase(const std::string& pName, KeyEase& pOut) {
  static const std::pair<const char*, KeyEase> kNames[] = {
      {"cubic", KeyEase::Cubic}, {"linear", KeyEase::Linear}, {"inOut", KeyEase::InOut},
      {"in", KeyEase::In},       {"out", KeyEase::Out},       {"step", KeyEase::Step}};
  for (const auto& [n, e] : kNames) {
    if (pName == n) {
      pOut = e;
      return true;
    }
  }
  return false;
}

// Appends to pOut and stops at the first bad key with the earlier ones still in it; Parse then
// drops the whole clip.
bool ParseKeys(const json& pArray, KeyEase pDefault, bool pAngles, std::vector<Vec3Key>& pOut,
               std::string& pError) {
  if (!pArray.is_array()) {
    pError = "keys must be a list of [time, x, y, z]";
    return false;
  }
  for (const json& k : pArray) {
    if (!k.is_array() || k.size() < 4 || k.size() > 5 || !k[0].is_number() || !k[1].is_number() ||
        !k[2].is_number() || !k[3].is_number()) {
      pError = "a key must be [time, x, y, z] or [time, x, y, z, ease]";
      return false;
    }
    Vec3Key key{k[0].get<float>(), Vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>()), pDefault};
    if (k.size() == 5 && (!k[4].is_string() || !ParseEase(k[4].get<std::string>(), key.ease))) {
      pError = "unknown ease " + k[4].dump();
      return false;
    }
    // Checked after narrowing to float: 1e39 is a finite JSON number but too large for a float.
    if (!std::isfinite(key.time) || !std::isfinite(key.value.x) || !std::isfinite(key.value.y) ||
        !std::isfinite(key.value.z)) {
      pError = "a key holds a value that is not a finite number";
      return false;
    }
    // Equal times are allowed and make a jump. With keys A and B both at 1 s, and others around
    // them, Sample moves towards A before 1 s and gives B at 1 s.
    if (!pOut.empty() && key.time < pOut.back().time) {
      pError = "key times must not decrease";
      return false;
    }
    // Each angle is stored relative to the previous stored one, so plain interpolation turns the
    // short way: 350 followed by 10 is kept as 370. Stored angles can therefore grow past 360.
    if (pAngles && !pOut.empty())
      key.value = pOut.back().value + ShortestEulerDelta(pOut.back().value, key.value);
    pOut.push_back(key);
  }
  return true;
}

// Maps the segment's fraction u (0 to 1) to a share of the way to the next key. At u = 0.5, In
// gives 0.25, Out 0.75 and InOut 0.5. Step stays at 0, which holds the first key's value.
float Shape(KeyEase pEase, float u) {
  switch (pEase) {
    case KeyEase::Linear:
      return u;
    case KeyEase::InOut:
      return -(std::cos(kPi * u) - 1.0f) * 0.5f;
    case KeyEase::In:
      return u * u;
    case KeyEase::Out:
      return -u * (u - 2.0f);
    case KeyEase::Step:
      return 0.0f;
    case KeyEase::Cubic:
      break;
  }
  return u;
}

// Slope of the channel at key i: the average over its neighbours, flat at both ends (so clips settle
// into their first and last poses).
Vec3 Slope(const std::vector<Vec3Key>& k, size_t i) {
  if (i == 0 || i + 1 >= k.size()) return Vec3(0);
  const float span = k[i + 1].time - k[i - 1].time;
  // Keys at 0, 1 and 3 s with values 0, 2 and 6 give the middle key a slope of (6 - 0) / 3 = 2 per
  // second. The guard avoids dividing by zero when the neighbours share a time.
  return span > 1e-6f ? (k[i + 1].value - k[i - 1].value) / span : Vec3(0);
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view pName, std::string_view pText,
                                                    std::string* pError) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<AnimationClip> {
    if (pError) *pError = what;
    return nullptr;
  };
  json doc;
  std::string parseError;
  if (!ParseJsonObject(pText, doc, &parseError, "not a JSON object")) return fail(parseError);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::string(pName);
  if (doc.contains("length") && !doc["length"].is_number()) return fail("'length' must be a number");
  clip->length = doc.value("length", 1.0f);
  // WrapTime takes a remainder by the length and Animator divides by it, so 0 must not get
  // through.
  if (!(clip->length > 0)) return fail("'length' must be above 0");
  if (doc.contains("loop") && !doc["loop"].is_boolean()) return fail("'loop' must be true or false");
  clip->loop = doc.value("loop", true);
  KeyEase ease = KeyEase::Cubic;
  if (doc.contains("ease") &&
      (!doc["ease"].is_string() || !ParseEase(doc["ease"].get<std::string>(), ease))) {
    return fail("unknown clip ease " + doc["ease"].dump());
  }
  if (!doc.contains("tracks") || !doc["tracks"].is_array()) return fail("expected \"tracks\": [...]");
  for (const json& t : doc["tracks"]) {
    if (!t.is_object()) return fail("a track must be an object");
    BoneTrack track;
    if (t.contains("bone") && t["bone"].is_string()) {
      track.bone = t["bone"].get<std::string>();
    } else if (const auto index = t.contains("index") && t["index"].is_number_integer()
                                      ? JsonInteger(t["index"], 0, INT32_MAX)
                                      : std::nullopt) {
      track.index = static_cast<int32_t>(*index);
    } else {
      return fail("a track needs a \"bone\" name or a non-negative \"index\"");
    }
    std::string err;
    if (t.contains("position") && !ParseKeys(t["position"], ease, false, track.position, err)) {
      return fail("track '" + track.bone + "' position: " + err);
    }
    if (t.contains("rotation") && !ParseKeys(t["rotation"], ease, true, track.rotation, err)) {
      return fail("track '" + track.bone + "' rotation: " + err);
    }
    clip->tracks.push_back(std::move(track));
  }
  return clip;
}

ClipPtr AnimationClip::Load(std::string_view pName) {
  return kCache.Get(pName);
}

float AnimationClip::WrapTime(float pTime) const {
  if (loop) {
    // fmod keeps the sign of its input, so negative times need the extra length: for a length of
    // 2, 4.5 gives 0.5 and -0.5 gives 1.5.
    const float t = std::fmod(pTime, length);
    return t < 0 ? t + length : t;
  }
  return std::clamp(pTime, 0.0f, length);
}

Vec3 AnimationClip::Sample(const std::vector<Vec3Key>& k, float pTime) {
  if (k.empty()) return Vec3(0);
  // These two exits hold the end values outside the keys, and they guarantee that the search below
  // finds a key on both sides.
  if (pTime <= k.front().time) return k.front().value;
  if (pTime >= k.back().time) return k.back().value;
  const auto it =
      std::upper_bound(k.begin(), k.end(), pTime, [](float t, const Vec3Key& key) { return t < key.time; });
  const size_t i = static_cast<size_t>(it - k.begin()) - 1;
  const Vec3Key& a = k[i];
  const Vec3Key& b = k[i + 1];
  const float dt = b.time - a.time;
  if (dt <= 1e-6f) return b.value;
  const float u = (pTime - a.time) / dt;
  if (a.ease != KeyEase::Cubic) return a.value + (b.value - a.value) * Shape(a.ease, u);
  const float u2 = u * u, u3 = u2 * u;
  // Hermite weights; at u = 0.5 they are 0.5, 0.125, 0.5 and -0.125. Slopes are per second, so
  // they are multiplied by dt to fit the 0 to 1 range of u.
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return h00 * a.value + h10 * dt * Slope(k, i) + h01 * b.value + h11 * dt * Slope(k, i + 1);
}

}  // namespace engine
