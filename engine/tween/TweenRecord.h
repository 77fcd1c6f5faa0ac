#pragma once
// The tween manager's records, shared by the files that implement it (Tweens.cpp: the pools and the
// update; TweenSequences.cpp: sequences; TweenControls.cpp: control by target and through handles).
// Not part of the engine's interface.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/tween/ShakePath.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace tween_internal {
inline constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
inline constexpr size_t kMinBlock = 64;

inline Quat ToQuat(const Vec4& l) {
  return TweenLanes<Quat>::From(l);
}
inline Vec4 FromQuat(const Quat& q) {
  return TweenLanes<Quat>::To(q);
}

// q raised to a whole power: the same rotation applied `times` times.
inline Quat Repeat(const Quat& q, float times) {
  const Quat n = q.w < 0 ? -q : q;
  const float angle = 2 * std::acos(std::min(n.w, 1.0f));
  if (angle < 1e-6f) return kIdentity;
  const Vec3 axis = Vec3(n.x, n.y, n.z) / std::sin(angle / 2);
  return glm::angleAxis(angle * times, axis);
}
}  // namespace tween_internal

using namespace tween_internal;  // NOLINT: the implementation files share these names

struct Tweens::Item {
  float at = 0;
  uint32_t tween = kNone;
  float length = 0;
  float lastLocal = -1;  // where the tween was last put, -1 before play first reached it
  std::function<void()> callback;
};

struct Tweens::SequenceData {
  std::vector<Item> items;
  float lastAt = 0;
};

// Laid out for the frame loop: everything a running tween reads each frame sits in its first two cache lines.
struct alignas(64) Tweens::Record {
  enum class State : uint8_t { Free, Alive, Dead };
  uint32_t generation = 1;
  State state = State::Free;
  Kind kind = Kind::Empty;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool nested = false, paused = false, unscaled = false, started = false, finishing = false;
  int loops = 1;
  float delayLeft = 0;
  float duration = 0;
  float invDuration = 0;  // 1 / duration (0 for an instant tween): spares a division per frame
  double position = 0;    // seconds played since the delay ended
  Vec4 start{0}, change{0};
  std::function<void(const Vec4&)> write;
  std::function<void()> onUpdate;

  Vec4 end{0};
  std::shared_ptr<const Curve> curve;  // an editable ease in place of `ease`
  bool relative = false, shortestEuler = false, seqStartFired = false;
  int id = 0;
  const void* target = nullptr;
  Handle owner;  // the scene object or component whose life the tween shares (none: unbound)
  float delay = 0;
  int seqLoop = 0;  // sequences: loop being played and the time inside it
  double seqLocal = 0;
  std::function<Vec4()> read;
  std::function<void()> onComplete;
  ShakePath shake;
  // A rotation shake reads and writes its rotation as given (kept as they came, not wrapped in a
  // function of Vec4, which would allocate at every shake).
  std::function<Quat()> readRotation;
  std::function<void(const Quat&)> writeRotation;
  uint32_t sequence = kNone;

  bool Finite() const { return loops >= 0; }
  // True once the object the tween is bound to was removed: nothing of it may run any more.
  bool OwnerGone() const { return owner && HandleTable::Current().Resolve(owner) == nullptr; }
  double Total() const {
    return Finite() ? static_cast<double>(duration) * loops : std::numeric_limits<double>::infinity();
  }

  void Clear() {
    const uint32_t g = generation;
    ShakePath keep = std::move(shake);
    keep.Clear();
    *this = Record{};
    generation = g;
    shake = std::move(keep);
  }
};

// Keeps slots of dead tweens (and the callbacks they hold) until no callback is running any more.
struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  int& depth;
};

}  // namespace engine
