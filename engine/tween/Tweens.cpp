/*
 * Keeps tweens in reusable slots and moves the running ones once per frame. Update passes each
 * unpaused, unnested slot to Advance, which uses up the delay, calls Start once to read the start
 * value, then writes through ApplyAt or hands the time to MoveSequence. A tween that reaches its
 * total goes through Finish to Release, which marks it dead and raises its generation so old
 * handles stop matching. Collect recycles dead slots only while depth_ is zero, because callbacks
 * may still be running from them.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

Tweens::Tweens() {
  // This reserve also limits the pool: Release compares size with capacity and never lets it grow.
  spareShakes_.reserve(16);
}
Tweens::~Tweens() {
  Uninstall(*this);
}

void Tweens::SetCapacity(int tweens, int sequences) {
  const size_t want = static_cast<size_t>(std::max(tweens, 0));
  if (records_.size() < want) {
    const size_t add = want - records_.size();
    // Growth adds a block and leaves older ones in place, so a Record reference held across a
    // callback stays valid.
    blocks_.push_back(std::make_unique<Record[]>(add));
    Record* block = blocks_.back().get();
    free_.reserve(want);
    // Runs before records_ grows, as its size is the first new index: 64 slots raised to 128 push
    // 127 down to 64.
    for (size_t i = add; i-- > 0;) free_.push_back(static_cast<uint32_t>(records_.size() + i));
    for (size_t i = 0; i < add; ++i) records_.push_back(block + i);
    // Free indices are popped from the back: put the lowest ones there so slots fill in order.
    std::sort(free_.begin(), free_.end(), std::greater<>());
  }
  active_.reserve(want);
  while (sequences_.size() < static_cast<size_t>(std::max(sequences, 0))) {
    freeSequences_.push_back(static_cast<uint32_t>(sequences_.size()));
    sequences_.push_back(std::make_unique<SequenceData>());
    sequences_.back()->items.reserve(8);
  }
}

uint32_t Tweens::Allocate() {
  if (free_.empty()) SetCapacity(static_cast<int>(std::max(kMinBlock, records_.size() * 2)), 0);
  const uint32_t index = free_.back();
  free_.pop_back();
  return index;
}

// Doubles an exhausted pool, starting at 8. Each SequenceData sits behind its own pointer, so
// references to it survive that growth.
uint32_t Tweens::AllocateSequence() {
  if (freeSequences_.empty()) SetCapacity(0, static_cast<int>(std::max<size_t>(8, sequences_.size() * 2)));
  const uint32_t index = freeSequences_.back();
  freeSequences_.pop_back();
  return index;
}

Tweens::Record& Tweens::At(uint32_t index) const {
  return *records_[index];
}

Tweens::Record* Tweens::Live(const Tweens* owner, uint32_t index, uint32_t generation, bool controllable) {
  Record* r = owner ? owner->Find(index, generation) : nullptr;
  // Tweens inside a sequence are driven by it: their own handles no longer control them.
  return r && controllable && r->nested ? nullptr : r;
}

Tweens::Record* Tweens::Find(uint32_t index, uint32_t generation) const {
  if (index >= records_.size()) return nullptr;
  Record* r = records_[index];
  return r->generation == generation && r->state == Record::State::Alive && !r->OwnerGone() ? r : nullptr;
}

TweenHandle Tweens::Create(TweenTarget target, Kind kind, std::function<Vec4()> read,
                           std::function<void(const Vec4&)> write, const Vec4& end, float duration) {
  const uint32_t index = Allocate();
  Record& r = At(index);
  r.state = Record::State::Alive;
  r.kind = kind;
  r.target = target.key;
  r.owner = target.owner;
  r.read = std::move(read);
  r.write = std::move(write);
  r.end = end;
  r.duration = std::max(duration, 0.0f);
  r.invDuration = r.duration > 0 ? 1.0f / r.duration : 0.0f;
  active_.push_back(index);
  return TweenHandle(this, index, r.generation);
}

TweenHandle Tweens::ToEuler(TweenTarget target, std::function<Quat()> getter,
                            std::function<void(const Quat&)> setter, const Vec3& endEuler, float duration) {
  TweenHandle h = Create(
      target, Kind::Lanes, [g = std::move(getter)]() { return Vec4(EulerAngles(g()), 0); },
      [s = std::move(setter)](const Vec4& v) { s(Euler(Vec3(v))); }, Vec4(endEuler, 0), duration);
  At(h.index_).shortestEuler = true;
  return h;
}

TweenHandle Tweens::ShakeRotation(TweenTarget target, std::function<Quat()> getter,
                                  std::function<void(const Quat&)> setter, float duration,
                                  const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  // read and write stay empty because Start and ApplyAt use the rotation pair set below for a
  // shake.
  TweenHandle h = Create(target, Kind::Shake, nullptr, nullptr, Vec4(0), duration);
  Record& r = At(h.index_);
  r.readRotation = std::move(getter);
  r.writeRotation = std::move(setter);
  r.ease = Ease::Linear;
  // The path goes into storage an earlier shake left, when this record has none of its own.
  if (r.shake.times.capacity() == 0 && !spareShakes_.empty()) {
    std::swap(r.shake, spareShakes_.back());
    spareShakes_.pop_back();
  }
  r.shake.Build(duration, strength, vibrato, randomness, fadeOut);
  return h;
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  // The wait is the duration of a tween with no value; Finish runs the callback when it is over.
  TweenHandle h = Create(nullptr, Kind::Empty, nullptr, nullptr, Vec4(0), seconds);
  Record& r = At(h.index_);
  r.onComplete = std::move(callback);
  r.unscaled = unscaled;
  r.ease = Ease::Linear;
  return h;
}

Sequence Tweens::NewSequence(TweenTarget target) {
  // Starts with duration 0, which Add stretches; items must go in before the first Advance marks
  // it started.
  TweenHandle h = Create(target, Kind::Sequence, nullptr, nullptr, Vec4(0), 0);
  Record& r = At(h.index_);
  r.sequence = AllocateSequence();
  r.ease = Ease::Linear;
  return Sequence(this, h.index_, h.generation_);
}

void Tweens::Update(float scaledDt, float unscaledDt) {
  assert(depth_ == 0 && "Tweens::Update called from inside a tween callback");
  {
    DepthGuard guard(depth_);
    // The count is fixed first, so tweens created by callbacks wait for the next Update. Indexing,
    // unlike iterators, survives active_ reallocating.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
      const uint32_t index = active_[i];
      const Record& r = At(index);
      if (r.state != Record::State::Alive || r.nested || r.paused) continue;
      if (r.OwnerGone()) {
        Release(index);  // its object is gone: it ends where it stands, no callback runs
        continue;
      }
      Advance(index, r.unscaled ? unscaledDt : scaledDt);
    }
  }
  // Collect returns early while depth_ is raised, so it has to follow the guard's scope.
  if (dirty_) Collect();
}

void Tweens::Start(Record& r) {
  r.started = true;
  if (r.kind == Kind::Empty || r.kind == Kind::Sequence || r.OwnerGone()) return;
  r.start = r.kind == Kind::Shake ? Vec4(EulerAngles(r.readRotation()), 0) : r.read();
  if (r.kind == Kind::Slerp) {
    if (r.relative) r.end = FromQuat(ToQuat(r.start) * ToQuat(r.end));
  } else if (r.kind == Kind::Lanes) {
    if (r.relative) {
      // The offset is saved before end becomes absolute: start 10 with a relative end of 5 gives
      // change 5 and end 15.
      r.change = r.end;
      r.end = r.start + r.change;
    } else if (r.shortestEuler) {
      // From 350 to 10 degrees the change is 20 and end becomes 370, instead of turning back by
      // 340.
      r.change = Vec4(ShortestEulerDelta(Vec3(r.start), Vec3(r.end)), 0);
      r.end = r.start + r.change;
    } else {
      r.change = r.end - r.start;
    }
  }
}

void Tweens::ApplyAt(Record& r, float position) {
  if (r.kind == Kind::Empty || r.kind == Kind::Sequence || r.OwnerGone()) return;
  int k = 0;
  float t = 1;
  if (r.duration > 0) {
    // position >= 0, so truncation is the floor.
    const float loopsPlayed = position * r.invDuration;
    k = static_cast<int>(loopsPlayed);
    t = loopsPlayed - static_cast<float>(k);
  }
  // Arriving exactly at the end would read as the start of one loop too many: position 3 with
  // three loops of 1 second gives k = 3, t = 0, corrected to k = 2, t = 1.
  if (r.Finite() && (k >= r.loops || r.duration <= 0)) {
    k = std::max(r.loops - 1, 0);
    t = 1;
  }
  // Backward loops evaluate the ease at 1 - t, so they retrace the forward motion: t = 0.25 uses
  // 0.75.
  const bool backwards = r.loopType == LoopType::Yoyo && (k % 2) == 1;
  const float e =
      r.curve ? r.curve->Evaluate(backwards ? 1 - t : t) : Evaluate(r.ease, backwards ? 1 - t : t);
  const float done = r.loopType == LoopType::Incremental ? static_cast<float>(k) : 0.0f;
  Vec4 value;
  switch (r.kind) {
    case Kind::Lanes:
      // In the third incremental loop (done = 2) with e = 0.5, start 0 and change 10 give 25.
      value = r.start + r.change * (done + e);
      break;
    case Kind::Slerp: {
      Quat from = ToQuat(r.start), to = ToQuat(r.end);
      if (done > 0) {
        // Rotations compose by multiplication and cannot be scaled like lanes, so both ends are
        // carried forward by the loops already done.
        const Quat step = to * glm::inverse(from);
        from = Repeat(step, done) * from;
        to = step * from;
      }
      value = FromQuat(glm::slerp(from, to, e));
      break;
    }
    case Kind::Shake:
      r.writeRotation(Euler(Vec3(r.start) + r.shake.At(e)));
      return;
    default:
      return;
  }
  r.write(value);
}

void Tweens::Advance(uint32_t index, float dt) {
  Record& r = At(index);
  const uint32_t gen = r.generation;
  if (r.delayLeft > 0) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0) return;
    // Time beyond the delay is not lost: 0.1 left and a dt of 0.3 start the tween 0.2 in.
    dt = -r.delayLeft;
    r.delayLeft = 0;
  }
  if (!r.started) Start(r);
  const double total = r.Total();
  const double to = std::min(r.position + static_cast<double>(dt), total);
  const double from = r.position;
  r.position = to;
  if (r.kind == Kind::Sequence) {
    MoveSequence(index, from, to, true);
  } else {
    ApplyAt(r, static_cast<float>(to));
  }
  // The setter or a sequence callback may have killed this tween, and then its own callbacks must
  // not run.
  if (!Find(index, gen)) return;
  if (r.onUpdate && !r.OwnerGone()) r.onUpdate();
  if (!Find(index, gen) || to < total) return;
  Finish(index, true);
}

void Tweens::Finish(uint32_t index, bool completion) {
  Record& r = At(index);
  const uint32_t gen = r.generation;
  r.finishing = true;
  if (completion && r.onComplete && !r.OwnerGone()) r.onComplete();
  // The callback may have killed the tween itself, so it is released only while its generation
  // still matches.
  if (Find(index, gen)) Release(index);
}

// Marks a tween (and the tweens of a sequence) dead; slots are reused once no callback runs.
void Tweens::Release(uint32_t index) {
  Record& r = At(index);
  if (r.state != Record::State::Alive) return;
  r.state = Record::State::Dead;
  ++r.generation;
  dirty_ = true;
  // Swapping keeps the path's allocation for a later ShakeRotation and leaves this record an empty
  // path.
  if (r.kind == Kind::Shake && r.shake.times.capacity() > 0 &&
      spareShakes_.size() < spareShakes_.capacity()) {
    spareShakes_.emplace_back();
    std::swap(spareShakes_.back(), r.shake);
  }
  if (r.kind == Kind::Sequence) {
    for (const Item& item : sequences_[r.sequence]->items) {
      if (item.tween != kNone) Release(item.tween);
    }
  }
  if (depth_ == 0) Collect();
}

void Tweens::Collect() {
  if (depth_ > 0) return;
  dirty_ = false;
  // Compacts in place and keeps creation order, which decides the last writer of a shared value:
  // 4, 7, 9 with 7 dead becomes 4, 9.
  auto out = active_.begin();
  for (uint32_t index : active_) {
    Record& r = At(index);
    if (r.state == Record::State::Alive) {
      *out++ = index;
      continue;
    }
    if (r.sequence != kNone) {
      SequenceData& s = *sequences_[r.sequence];
      s.items.clear();
      s.lastAt = 0;
      freeSequences_.push_back(r.sequence);
    }
    r.Clear();
    free_.push_back(index);
  }
  active_.erase(out, active_.end());
}

}  // namespace engine
