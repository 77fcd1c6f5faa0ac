#pragma once
// An editable easing curve: keyframes (time, value, in and out tangents) joined by cubic Hermite
// segments, so a designer can shape an ease by hand. Values may leave 0..1 (an overshoot, a bounce);
// before the first key the curve holds the first value, after the last the last one. Written in
// data files as {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}.
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Reflector;

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< slope arriving at the key
  float outTangent = 0;  ///< slope leaving the key
  void Reflect(Reflector& r);
};

class Curve {
 public:
  /// Keys in time order (the loader and AddKey keep them so).
  std::vector<CurveKey> keys;

  Curve() = default;
  explicit Curve(const std::vector<CurveKey>& pKeys);
  /// From (0, 0) to (1, 1) in a straight line.
  static Curve Linear();
  /// From (0, 0) to (1, 1), flat at both ends.
  static Curve EaseInOut();

  /// Inserts a key in time order (a key at the same time is replaced). O(keys).
  void AddKey(CurveKey key);
  /// The value at `t`. No keys: 0; one key: its value. O(log keys).
  float Evaluate(float t) const;
  bool empty() const { return keys.empty(); }

  void Reflect(Reflector& r);
};

}  // namespace engine
