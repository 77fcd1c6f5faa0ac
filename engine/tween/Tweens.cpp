#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/ShakePath.h"

namespace engine {

namespace {
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
constexpr size_t kMinBlock = 64;

Quat ToQuat(const Vec4& l) {
  return TweenLanes<Quat>::From(l);
}
Vec4 FromQuat(const Quat& q) {
  return TweenLanes<Quat>::To(q);
}

// q raised to a whole power: the same rotation applied `times` times.
Quat Repeat(const Quat& q, float times) {
  const Quat n = q.w < 0 ? -q : q;
  const float angle = 2 * std::acos(std::min(n.w, 1.0f));
  if (angle < 1e-6f) return kIdentity;
  const Vec3 axis = Vec3(n.x, n.y, n.z) / std::sin(angle / 2);
  return glm::angleAxis(angle * times, axis);
}
}  // namespace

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
  uint32_t sequence = kNone;

  bool Finite() const { return loops >= 0; }
  // True once the object the tween is bound to was removed: nothing of it may run any more.
  bool OwnerGone() const { return owner && HandleTable::Resolve(owner) == nullptr; }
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

Tweens::Tweens() = default;
Tweens::~Tweens() {
  Uninstall(*this);
}

void Tweens::SetCapacity(int tweens, int sequences) {
  const size_t want = static_cast<size_t>(std::max(tweens, 0));
  if (records_.size() < want) {
    const size_t add = want - records_.size();
    blocks_.push_back(std::make_unique<Record[]>(add));
    Record* block = blocks_.back().get();
    free_.reserve(want);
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
  TweenHandle h = Create(
      target, Kind::Shake, [g = std::move(getter)]() { return Vec4(EulerAngles(g()), 0); },
      [s = std::move(setter)](const Vec4& v) { s(Euler(Vec3(v))); }, Vec4(0), duration);
  Record& r = At(h.index_);
  r.ease = Ease::Linear;
  r.shake.Build(duration, strength, vibrato, randomness, fadeOut);
  return h;
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  TweenHandle h = Create(nullptr, Kind::Empty, nullptr, nullptr, Vec4(0), seconds);
  Record& r = At(h.index_);
  r.onComplete = std::move(callback);
  r.unscaled = unscaled;
  r.ease = Ease::Linear;
  return h;
}

Sequence Tweens::NewSequence(TweenTarget target) {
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
  if (dirty_) Collect();
}

void Tweens::Start(Record& r) {
  r.started = true;
  if (r.kind == Kind::Empty || r.kind == Kind::Sequence || r.OwnerGone()) return;
  r.start = r.read();
  if (r.kind == Kind::Slerp) {
    if (r.relative) r.end = FromQuat(ToQuat(r.start) * ToQuat(r.end));
  } else if (r.kind == Kind::Lanes) {
    if (r.relative) {
      r.change = r.end;
      r.end = r.start + r.change;
    } else if (r.shortestEuler) {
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
  if (r.Finite() && (k >= r.loops || r.duration <= 0)) {
    k = std::max(r.loops - 1, 0);
    t = 1;
  }
  const bool backwards = r.loopType == LoopType::Yoyo && (k % 2) == 1;
  const float e =
      r.curve ? r.curve->Evaluate(backwards ? 1 - t : t) : Evaluate(r.ease, backwards ? 1 - t : t);
  const float done = r.loopType == LoopType::Incremental ? static_cast<float>(k) : 0.0f;
  Vec4 value;
  switch (r.kind) {
    case Kind::Lanes:
      value = r.start + r.change * (done + e);
      break;
    case Kind::Slerp: {
      Quat from = ToQuat(r.start), to = ToQuat(r.end);
      if (done > 0) {
        const Quat step = to * glm::inverse(from);
        from = Repeat(step, done) * from;
        to = step * from;
      }
      value = FromQuat(glm::slerp(from, to, e));
      break;
    }
    case Kind::Shake:
      value = r.start + Vec4(r.shake.At(e), 0);
      break;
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
  if (Find(index, gen)) Release(index);
}

// Marks a tween (and the tweens of a sequence) dead; slots are reused once no callback runs.
void Tweens::Release(uint32_t index) {
  Record& r = At(index);
  if (r.state != Record::State::Alive) return;
  r.state = Record::State::Dead;
  ++r.generation;
  dirty_ = true;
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

// --- sequences ------------------------------------------------------------------------------------------

void Tweens::Add(uint32_t seqIndex, float at, uint32_t tween, std::function<void()> callback) {
  Record& seq = At(seqIndex);
  assert(!seq.started && "a sequence cannot change once it plays");
  SequenceData& data = *sequences_[seq.sequence];
  Item item;
  item.at = std::max(at, 0.0f);
  if (tween != kNone) {
    Record& t = At(tween);
    assert(!t.nested && !t.started && "only a fresh tween can go into a sequence");
    if (!t.Finite()) {
      Log::Warning("An endless tween put into a sequence plays once there");
      t.loops = 1;
    }
    t.nested = true;
    item.tween = tween;
    item.length = t.delay + static_cast<float>(t.Total());
  } else {
    item.callback = std::move(callback);
  }
  seq.duration = std::max(seq.duration, item.at + item.length);
  data.lastAt = item.at;
  data.items.push_back(std::move(item));
}

void Tweens::MoveSequence(uint32_t index, double from, double to, bool callbacks) {
  Record& r = At(index);
  const uint32_t gen = r.generation;
  const double d = r.duration;
  if (d <= 0) {
    PlaySequenceSpan(index, 0, 0, !r.seqStartFired, callbacks);
    if (Find(index, gen)) r.seqStartFired = true;
    return;
  }
  double remaining = to - from;
  for (;;) {
    const bool moreLoops = !r.Finite() || r.seqLoop + 1 < r.loops;
    if (r.seqLocal >= d && moreLoops && remaining > 0) {
      ++r.seqLoop;
      r.seqLocal = 0;
      r.seqStartFired = false;
      if (r.loopType != LoopType::Yoyo) RewindSequence(index);
      if (!Find(index, gen)) return;
    }
    const double step = std::min(remaining, d - r.seqLocal);
    const double next = r.seqLocal + step;
    const bool backwards = r.loopType == LoopType::Yoyo && (r.seqLoop % 2) == 1;
    const float a = static_cast<float>(backwards ? d - r.seqLocal : r.seqLocal);
    const float b = static_cast<float>(backwards ? d - next : next);
    const bool loopStart = !backwards && !r.seqStartFired;
    r.seqStartFired = true;
    r.seqLocal = next;
    remaining -= step;
    PlaySequenceSpan(index, a, b, loopStart, callbacks);
    if (!Find(index, gen)) return;
    if (remaining <= 1e-9 || (r.seqLocal >= d && !moreLoops)) return;
  }
}

void Tweens::PlaySequenceSpan(uint32_t index, float a, float b, bool loopStart, bool callbacks) {
  Record& seq = At(index);
  const uint32_t gen = seq.generation;
  SequenceData& data = *sequences_[seq.sequence];
  const bool forward = b >= a;
  for (size_t i = 0; i < data.items.size(); ++i) {
    Item& item = data.items[i];
    if (item.tween == kNone) {
      const float c = item.at;
      const bool crossed = forward ? (a < c && c <= b) || (c == 0 && loopStart) : (b <= c && c < a);
      if (crossed && callbacks && item.callback) {
        item.callback();
        if (!Find(index, gen)) return;
      }
      continue;
    }
    if (b < item.at && item.lastLocal < 0) continue;
    const float local = std::clamp(b - item.at, 0.0f, item.length);
    if (local == item.lastLocal) continue;
    const float previous = item.lastLocal;
    item.lastLocal = local;
    Record& t = At(item.tween);
    float position = local - t.delay;
    if (position < 0) {
      if (!t.started) continue;
      position = 0;
    }
    if (!t.started) Start(t);
    t.position = position;
    ApplyAt(t, position);
    if (t.onUpdate && !t.OwnerGone()) t.onUpdate();
    if (!Find(index, gen)) return;
    if (forward && callbacks && local >= item.length && previous < item.length && t.onComplete &&
        !t.OwnerGone()) {
      t.onComplete();
      if (!Find(index, gen)) return;
    }
  }
}

// A restarting loop puts every tween that already moved back to its start, the last placed first.
void Tweens::RewindSequence(uint32_t index) {
  const Record& seq = At(index);
  const uint32_t gen = seq.generation;
  SequenceData& data = *sequences_[seq.sequence];
  for (size_t i = data.items.size(); i-- > 0;) {
    Item& item = data.items[i];
    if (item.tween == kNone || item.lastLocal <= 0) continue;
    item.lastLocal = 0;
    Record& t = At(item.tween);
    t.position = 0;
    ApplyAt(t, 0);
    if (t.onUpdate && !t.OwnerGone()) t.onUpdate();
    if (!Find(index, gen)) return;
  }
}

Sequence& Sequence::Append(TweenHandle tween) {
  if (owner_ && owner_->Find(index_, generation_) && owner_->Find(tween.index_, tween.generation_)) {
    owner_->Add(index_, owner_->At(index_).duration, tween.index_, nullptr);
  }
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  if (owner_ && owner_->Find(index_, generation_) && owner_->Find(tween.index_, tween.generation_)) {
    owner_->Add(index_, owner_->sequences_[owner_->At(index_).sequence]->lastAt, tween.index_, nullptr);
  }
  return *this;
}

Sequence& Sequence::Insert(float seconds, TweenHandle tween) {
  if (owner_ && owner_->Find(index_, generation_) && owner_->Find(tween.index_, tween.generation_)) {
    owner_->Add(index_, seconds, tween.index_, nullptr);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* r = Tweens::Live(owner_, index_, generation_, false)) r->duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* r = Tweens::Live(owner_, index_, generation_, false)) {
    owner_->Add(index_, r->duration, kNone, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (owner_ && owner_->Find(index_, generation_)) owner_->Add(index_, seconds, kNone, std::move(callback));
  return *this;
}

// --- control ----------------------------------------------------------------------------------------------

template <class Fn>
int Tweens::ForTarget(const void* target, Fn&& fn) {
  DepthGuard guard(depth_);
  int touched = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    const Record& r = At(index);
    if (r.state != Record::State::Alive || r.nested || r.target != target || r.OwnerGone()) continue;
    touched += fn(index) ? 1 : 0;
  }
  return touched;
}

int Tweens::Kill(const void* target, bool complete) {
  const int n = ForTarget(target, [&](uint32_t index) {
    const uint32_t gen = At(index).generation;
    if (complete) TweenHandle(this, index, gen).Complete(true);
    if (Find(index, gen)) Release(index);
    return true;
  });
  if (dirty_ && depth_ == 0) Collect();
  return n;
}

int Tweens::Complete(const void* target, bool withCallbacks) {
  const int n = ForTarget(target, [&](uint32_t index) {
    return TweenHandle(this, index, At(index).generation).Complete(withCallbacks);
  });
  if (dirty_ && depth_ == 0) Collect();
  return n;
}

int Tweens::Pause(const void* target) {
  return ForTarget(target, [&](uint32_t index) {
    At(index).paused = true;
    return true;
  });
}

int Tweens::Play(const void* target) {
  return ForTarget(target, [&](uint32_t index) {
    At(index).paused = false;
    return true;
  });
}

bool Tweens::IsTweening(const void* target) const {
  for (uint32_t index : active_) {
    const Record& r = At(index);
    if (r.state == Record::State::Alive && !r.nested && r.target == target && !r.OwnerGone()) return true;
  }
  return false;
}

int Tweens::ResetTarget(const void* target) {
  const int n = ForTarget(target, [&](uint32_t index) {
    const uint32_t gen = At(index).generation;
    if (At(index).Finite()) TweenHandle(this, index, gen).Complete(false);
    if (Find(index, gen)) Release(index);
    return true;
  });
  if (dirty_ && depth_ == 0) Collect();
  return n;
}

int Tweens::KillById(int id, bool complete) {
  int n = 0;
  {
    DepthGuard guard(depth_);
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t index = active_[i];
      const Record& r = At(index);
      if (r.state != Record::State::Alive || r.nested || r.id != id) continue;
      TweenHandle(this, index, r.generation).Kill(complete);
      ++n;
    }
  }
  if (dirty_) Collect();
  return n;
}

int Tweens::KillAll(bool complete) {
  int n = 0;
  {
    DepthGuard guard(depth_);
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t index = active_[i];
      const Record& r = At(index);
      if (r.state != Record::State::Alive || r.nested) continue;
      TweenHandle(this, index, r.generation).Kill(complete);
      ++n;
    }
  }
  if (dirty_) Collect();
  return n;
}

int Tweens::Count() const {
  int n = 0;
  for (uint32_t index : active_) {
    const Record& r = At(index);
    n += r.state == Record::State::Alive && !r.nested && !r.OwnerGone() ? 1 : 0;
  }
  return n;
}

// --- handles ----------------------------------------------------------------------------------------------

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (r && r->kind != Tweens::Kind::Sequence) {
    r->ease = ease;
    r->curve.reset();
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetEase(const Curve& curve) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (r && r->kind != Tweens::Kind::Sequence) r->curve = std::make_shared<const Curve>(curve);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (r) {
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopType =
        (r->kind == Tweens::Kind::Sequence && type == LoopType::Incremental) ? LoopType::Restart : type;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (r && !r->started) {
    r->delay = r->delayLeft = std::max(seconds, 0.0f);
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetUnscaled(bool unscaled) {
  if (auto* r = Tweens::Live(owner_, index_, generation_, false)) r->unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
  if (auto* r = Tweens::Live(owner_, index_, generation_, false); r && !r->started) r->relative = relative;
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (auto* r = Tweens::Live(owner_, index_, generation_, false)) r->onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (auto* r = Tweens::Live(owner_, index_, generation_, false)) r->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetId(int id) {
  if (auto* r = Tweens::Live(owner_, index_, generation_, false)) r->id = id;
  return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (!r) return;
  if (complete && Complete(true)) return;
  if (owner_->Find(index_, generation_)) owner_->Release(index_);
}

template <class Self>
bool TweenControls<Self>::Complete(bool withCallbacks) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (!r || !r->Finite() || r->finishing) return false;
  Tweens& t = *owner_;
  {
    DepthGuard guard(t.depth_);
    r->delayLeft = 0;
    if (!r->started) t.Start(*r);
    const double total = r->Total();
    const double from = r->position;
    r->position = total;
    if (r->kind == Tweens::Kind::Sequence) {
      t.MoveSequence(index_, from, total, withCallbacks);
    } else {
      t.ApplyAt(*r, static_cast<float>(total));
    }
    if (t.Find(index_, generation_) && r->onUpdate && !r->OwnerGone()) r->onUpdate();
    if (t.Find(index_, generation_)) t.Finish(index_, withCallbacks);
  }
  if (t.dirty_ && t.depth_ == 0) t.Collect();
  return true;
}

template <class Self>
void TweenControls<Self>::Pause() {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (r) r->paused = true;
}

template <class Self>
void TweenControls<Self>::Play() {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (r) r->paused = false;
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
  return owner_ && owner_->Find(index_, generation_) != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  const auto* r = Tweens::Live(owner_, index_, generation_, false);
  return r && !r->paused;
}

template <class Self>
float TweenControls<Self>::Duration() const {
  const auto* r = Tweens::Live(owner_, index_, generation_, false);
  if (!r) return 0;
  return r->Finite() ? static_cast<float>(r->Total()) : -1.0f;
}

template class TweenControls<TweenHandle>;
template class TweenControls<Sequence>;

}  // namespace engine
