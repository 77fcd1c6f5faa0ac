#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/scene/Object.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Tweens;

/// What a tween is bound to. `key` is the identity the per-target calls (Kill, Complete, ResetTarget...)
/// use: the node, material or control it animates. `owner`, when given, is the scene object or component
/// whose life the tween shares: once it is removed the tween reads as gone (handles, counts and per-target
/// calls no longer see it) and none of its getter, setter or callbacks runs again; its slot is freed at the
/// next Update. So a bound tween may capture raw pointers into its owner,
/// and its owner needs no kill when it goes. A bare key (or nullptr) makes an unbound tween.
struct TweenTarget {
  TweenTarget(const void* pKey = nullptr) : key(pKey) {}  // NOLINT: a plain key converts implicitly
  TweenTarget(const void* pKey, const Object& pOwner) : key(pKey), owner(pOwner.handle()) {}
  const void* key;
  Handle owner;
};

/// How a tween repeats. Restart jumps back to the start value; Yoyo plays every second loop backwards;
/// Incremental starts each loop where the previous one ended (adding the span each loop).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

/// Controls shared by tween and sequence handles. A handle is a small copyable value (manager, slot,
/// generation); once its tween is gone (completed or killed) every call is a harmless no-op and IsActive()
/// reads false, even after the slot is reused. Setters return the handle for chaining and are meant to be
/// called right after creation: start-related ones (delay, relative) have no effect once the tween started.
/// Main thread only.
template <class Self>
class TweenControls {
 public:
  /// Easing of each loop (default OutQuad; sequences ignore it).
  Self& SetEase(Ease ease);
  /// An editable curve as the easing of each loop: the progress is the curve's value at the time
  /// fraction, without clamping (1 at the end for a curve that ends there). Replaces any ease.
  Self& SetEase(const Curve& curve);
  /// `count` plays in all (the first included); -1 repeats without end. Counts below 1 other than -1 mean 1.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Seconds to wait once, before the first loop; the start value is read when the delay is over.
  Self& SetDelay(float seconds);
  /// true: advances with real (unscaled) time, ignoring the time scale.
  Self& SetUnscaled(bool unscaled = true);
  /// true: the end value is an offset added to the start value (for rotations: applied after the start).
  Self& SetRelative(bool relative = true);
  /// Called after every step that moved the value, and once more when completed or reset.
  Self& OnUpdate(std::function<void()> callback);
  /// Called once when the last loop ends, or when completed with callbacks.
  Self& OnComplete(std::function<void()> callback);
  /// A number the game can kill by (Tweens::KillById).
  Self& SetId(int id);

  /// Removes the tween where it stands; with `complete`, completes it first (callbacks included).
  void Kill(bool complete = false);
  /// Jumps to the end value of the last loop, runs the step callback once more, the completion callback
  /// when `withCallbacks`, and removes the tween. Endless tweens cannot be completed: returns false and
  /// leaves them running.
  bool Complete(bool withCallbacks = true);
  /// Stops advancing until Play(); the tween stays alive.
  void Pause();
  void Play();
  /// True while the tween exists (paused included).
  bool IsActive() const;
  /// True while the tween exists and is not paused.
  bool IsPlaying() const;
  /// Seconds of play after the delay, all loops (negative: endless).
  float Duration() const;

 protected:
  TweenControls() = default;
  TweenControls(Tweens* owner, uint32_t index, uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}
  Self& self() { return static_cast<Self&>(*this); }

  Tweens* owner_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;

  friend class Tweens;
};

/// A handle to one tween (or delayed call). See TweenControls.
class TweenHandle : public TweenControls<TweenHandle> {
 public:
  TweenHandle() = default;

 private:
  using TweenControls::TweenControls;
  friend class Tweens;
  friend class Sequence;
};

/// A handle to a sequence: tweens, intervals and callbacks laid out on one time line, played as a whole
/// with its own loops (restart or yoyo; incremental counts as restart) and no easing of its own. Tweens
/// put into a sequence belong to it: per-target calls and their own handles no longer control them.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;

  /// Places `tween` at the current end of the sequence. The tween must be fresh (not started, not in
  /// another sequence); an endless tween is played once.
  Sequence& Append(TweenHandle tween);
  /// Places `tween` at the start time of the previously added tween or callback.
  Sequence& Join(TweenHandle tween);
  /// Places `tween` at `seconds` from the start of the sequence.
  Sequence& Insert(float seconds, TweenHandle tween);
  /// Adds `seconds` of nothing at the end.
  Sequence& AppendInterval(float seconds);
  /// Calls `callback` when play reaches the current end.
  Sequence& AppendCallback(std::function<void()> callback);
  /// Calls `callback` when play reaches `seconds`.
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  using TweenControls::TweenControls;
  friend class Tweens;
};

/// The tween engine: one manager updated once per frame by the app, after the routines.
///
/// A tween drives a value through a getter and a setter from its start value (read when the tween starts,
/// after its delay) to an end value, and is bound to a TweenTarget: an identity for the per-target calls
/// and, for tweens on scene objects, the object or component whose life it shares. Tweens update in creation
/// order, so when several drive the same value the one created last wins each frame. Tweens may be created,
/// killed or completed from inside any tween callback; tweens created during Update first move on the next
/// Update.
///
/// Memory: tweens live in preallocated slots (SetCapacity); when more are alive the pools grow by
/// themselves. An Update with N running tweens allocates nothing. Creating a tween may allocate for its
/// callbacks. Main thread only.
class Tweens : public Installed<Tweens> {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// Preallocates room for `tweens` tweens and `sequences` sequences. Never shrinks; exceeding it grows the
  /// pools (a setting, not a cap).
  void SetCapacity(int tweens, int sequences);
  int TweenCapacity() const { return static_cast<int>(records_.size()); }
  int SequenceCapacity() const { return static_cast<int>(sequences_.size()); }

  /// Advances every playing tween by `scaledDt` (or `unscaledDt` for real-time ones). Once per frame.
  void Update(float scaledDt, float unscaledDt);

  /// Tween of a value of type T (float, double, int, Vec2, Vec3, Vec4, Color, Quat) from `getter()` to
  /// `end` over `duration` seconds. `getter` is called as T() and `setter` as (T); both are kept (and any
  /// captures with them) until the tween is gone. Quaternions take the shortest arc.
  template <class T, class Get, class Set>
  TweenHandle To(TweenTarget target, Get&& getter, Set&& setter, const T& end, float duration) {
    using V = std::remove_cvref_t<T>;
    return Create(
        target, std::is_same_v<V, Quat> ? Kind::Slerp : Kind::Lanes,
        [g = std::forward<Get>(getter)]() -> Vec4 { return TweenLanes<V>::To(static_cast<V>(g())); },
        [s = std::forward<Set>(setter)](const Vec4& v) { s(TweenLanes<V>::From(v)); }, TweenLanes<V>::To(end),
        duration);
  }

  /// Rotation tween towards the Euler angles `endEuler` (degrees): the start rotation's Euler angles are
  /// interpolated with each axis's difference wrapped into [-180, 180] (shortest way), or taken as given
  /// with SetRelative.
  TweenHandle ToEuler(TweenTarget target, std::function<Quat()> getter,
                      std::function<void(const Quat&)> setter, const Vec3& endEuler, float duration);

  /// Rotation shake: max(2, floor(vibrato * duration)) waypoints, each a random offset (up to `strength`
  /// degrees per axis, alternating in direction, `randomness` in [0, 180] scattering its size) shrinking to
  /// zero at the last waypoint, added to the start rotation's Euler angles and followed linearly. With
  /// `fadeOut` the segments also shorten towards the end. Ends exactly at the start rotation. Its ease
  /// defaults to Linear. Draws from Random::Shared() when created.
  TweenHandle ShakeRotation(TweenTarget target, std::function<Quat()> getter,
                            std::function<void(const Quat&)> setter, float duration, const Vec3& strength,
                            int vibrato = 10, float randomness = 90, bool fadeOut = true);

  /// Calls `callback` once after `seconds` (scaled time, or real time when `unscaled`); 0 means on the next
  /// Update. Kill the handle to cancel.
  TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

  /// An empty sequence bound to `target` (may be null) to fill with Append/Join/Insert before the next
  /// Update.
  Sequence NewSequence(TweenTarget target = {});

  /// Per-target calls act on every tween and sequence bound to `target` (not on tweens inside sequences)
  /// and return how many they touched. Delayed calls and sequences made without a target are bound to
  /// nullptr. O(number of alive tweens).
  /// Kill: removes them where they stand; with `complete`, completes the finite ones first (callbacks run).
  int Kill(const void* target, bool complete = false);
  /// Completes the finite ones (see TweenControls::Complete); endless ones keep running.
  int Complete(const void* target, bool withCallbacks = true);
  int Pause(const void* target);
  int Play(const void* target);
  /// True while some tween is bound to `target`, paused ones included.
  bool IsTweening(const void* target) const;
  /// Finishes and removes every tween of `target`: finite ones jump to their end value and run their step
  /// callback once more, without their completion callback; endless loops are not moved (they stop where
  /// they stand) and are removed too. Returns how many were removed.
  int ResetTarget(const void* target);
  /// Removes every tween with this id (SetId).
  int KillById(int id, bool complete = false);
  /// Removes everything.
  int KillAll(bool complete = false);
  /// Alive tweens and sequences (not counting tweens inside sequences).
  int Count() const;

 private:
  enum class Kind : uint8_t { Lanes, Slerp, Shake, Empty, Sequence };
  struct Record;
  struct SequenceData;
  struct Item;
  template <class>
  friend class TweenControls;
  friend class Sequence;

  TweenHandle Create(TweenTarget target, Kind kind, std::function<Vec4()> read,
                     std::function<void(const Vec4&)> write, const Vec4& end, float duration);
  uint32_t Allocate();
  uint32_t AllocateSequence();
  Record* Find(uint32_t index, uint32_t generation) const;
  static Record* Live(const Tweens* owner, uint32_t index, uint32_t generation, bool controllable);
  Record& At(uint32_t index) const;

  void Advance(uint32_t index, float dt);
  void Start(Record& r);
  void ApplyAt(Record& r, float position);
  void MoveSequence(uint32_t index, double from, double to, bool callbacks);
  void PlaySequenceSpan(uint32_t index, float a, float b, bool loopStart, bool callbacks);
  void RewindSequence(uint32_t index);
  void Finish(uint32_t index, bool completion);
  void Release(uint32_t index);
  void Collect();
  template <class Fn>
  int ForTarget(const void* target, Fn&& fn);
  void Add(uint32_t seq, float at, uint32_t tween, std::function<void()> callback);

  // Slots in fixed-size blocks so records keep their address while callbacks create more tweens.
  std::vector<std::unique_ptr<Record[]>> blocks_;
  std::vector<Record*> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // creation order
  std::vector<std::unique_ptr<SequenceData>> sequences_;
  std::vector<uint32_t> freeSequences_;
  // The storage of finished shakes' paths (at most 16 kept), for the next shake on a record that
  // never shook: a camera shake at each blast allocates nothing.
  std::vector<ShakePath> spareShakes_;
  int depth_ = 0;  // > 0 while Update or a callback runs: dead slots are released afterwards
  bool dirty_ = false;
};

}  // namespace engine
