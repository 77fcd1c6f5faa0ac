/*
 * Keeps a list of keyframes in time order and samples it as cubic Hermite segments. Evaluate finds
 * its segment by binary search, so whatever fills the list has to leave it sorted: AddKey inserts
 * each key at its place, and Reflect sorts after the keys have been read.
 */
#include "engine/tween/Curve.h"

#include <algorithm>

#include "engine/scene/Reflect.h"

namespace engine {

void CurveKey::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("value", value);
  r.Field("inTangent", inTangent);
  r.Field("outTangent", outTangent);
}

Curve::Curve(const std::vector<CurveKey>& pKeys) {
  for (const CurveKey& k : pKeys) AddKey(k);
}

Curve Curve::Linear() {
  return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}
Curve Curve::EaseInOut() {
  return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

void Curve::AddKey(CurveKey key) {
  auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const CurveKey& k, float t) { return k.time < t; });
  // Times are compared exactly, so two keys a hair apart both stay.
  if (at != keys.end() && at->time == key.time)
    *at = key;
  else
    keys.insert(at, key);
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The end checks put an ordinary t strictly inside the key range, so `hi` is a real key with
  // another before it.
  auto hi =
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& b = *hi;
  const CurveKey& a = *(hi - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Example: EaseInOut at t = 0.25 gives s = 0.25; both slopes are 0, so the result is 3 * 0.0625
  // - 2 * 0.015625 = 0.15625.
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite basis; the tangents are slopes per unit of time, so they scale with the segment's span.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

void Curve::Reflect(Reflector& r) {
  r.Field("keys", keys);
  // Files may list the keys in any order.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

}  // namespace engine
