#pragma once
// Keyframed bone animation as data: assets/animations/NAME.json
//   {"length": 2.0, "loop": true, "ease": "cubic",
//    "tracks": [{"bone": "Hips", "position": [[0, 0, 0.95, 0], [1, 0, 0.92, 0.02, "inOut"]],
//                                "rotation": [[0, 0, 0, 0], [1, 4, 0, -3]]}]}
// A key is [time, x, y, z] with an optional ease name for the segment that starts at it ("cubic",
// "linear", "inOut", "in", "out", "step"; the clip's "ease" otherwise, "cubic" by default). Rotations
// are local Euler angles in degrees (z, x, y order); consecutive keys turn the short way round. A
// track names its bone ("bone") or gives its index in the animator's bone list ("index").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// How a segment between two keys moves from one value to the next.
enum class KeyEase : uint8_t {
  Cubic,   ///< smooth through the neighbouring keys (Hermite with averaged slopes, flat at the ends)
  Linear,  ///< straight
  InOut,   ///< sine ease in and out
  In,      ///< quadratic ease in
  Out,     ///< quadratic ease out
  Step,    ///< holds the key's value until the next key
};

/// One key of a three-component channel.
struct Vec3Key {
  float time = 0;
  Vec3 value{0};
  KeyEase ease = KeyEase::Cubic;  ///< the segment from this key to the next
};

/// The keys of one bone. An empty channel leaves that part of the bone's pose at rest.
struct BoneTrack {
  std::string bone;    ///< bone name (empty when `index` is used)
  int32_t index = -1;  ///< bone index in the animator's bone list, or -1 to look the name up
  std::vector<Vec3Key> position;
  std::vector<Vec3Key> rotation;  ///< Euler degrees, unwrapped so each step is the short way
};

/// An immutable keyframed clip, shared between animators.
class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<BoneTrack> tracks;

  /// The clip `assets/animations/NAME.json`, parsed once per scene context and cached there; nullptr (and one
  /// log line naming the file) when missing or malformed. Main thread only.
  static std::shared_ptr<const AnimationClip> Load(std::string_view name);
  /// Parses clip JSON text; nullptr and `error` set when it is not a valid clip.
  static std::shared_ptr<AnimationClip> Parse(std::string_view name, std::string_view jsonText,
                                              std::string* error = nullptr);

  /// The clip time for a play time: wrapped for looping clips, clamped otherwise.
  float WrapTime(float pTime) const;
  /// Value of a channel at `pTime` (clip time, already wrapped). O(log keys).
  static Vec3 Sample(const std::vector<Vec3Key>& pKeys, float pTime);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
