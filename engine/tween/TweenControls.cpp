/*
 * Controls running tweens in bulk, by target or id, and one at a time through handles. Both ways
 * reach the same records: bulk kills and completions go through a temporary handle, and a handle
 * checks its index and generation before it touches anything. Callbacks may run in the middle of
 * these calls, so depth_ is raised while records are walked or completed, and Collect follows once
 * the guard has been dropped.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// --- control ----------------------------------------------------------------------------------------------

template <class Fn>
int Tweens::ForTarget(const void* target, Fn&& fn) {
  DepthGuard guard(depth_);
  int touched = 0;
  // The count is taken once, so entries that a callback appends are not visited; active_ is
  // indexed afresh each turn because such growth may move its storage.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    const Record& r = At(index);
    if (r.state != Record::State::Alive || r.nested || r.target != target || r.OwnerGone()) continue;
    // Only tweens for which `fn` returns true are counted, so Complete by target leaves out
    // endless ones.
    touched += fn(index) ? 1 : 0;
  }
  return touched;
}

int Tweens::Kill(const void* target, bool complete) {
  const int n = ForTarget(target, [&](uint32_t index) {
    // Taken before completing: the callbacks may release this tween, and Find with the old
    // generation then keeps Release off a slot that is no longer its own.
    const uint32_t gen = At(index).generation;
    if (complete) TweenHandle(this, index, gen).Complete(true);
    if (Find(index, gen)) Release(index);
    return true;
  });
  // Inside a callback depth_ is still above zero here, and collecting is put off because an outer
  // call is still using the records.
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
    // Finite tweens jump to their end value without their completion callback, though onUpdate
    // still runs; endless ones have no end and are released where they stand.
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

// Nested tweens are left out, so a sequence counts as one however many tweens it holds.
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
    // A curve takes precedence over `ease`, so a leftover one would hide the ease just set.
    r->curve.reset();
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetEase(const Curve& curve) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  // The tween holds its own copy, so later edits to the caller's curve don't reach it.
  if (r && r->kind != Tweens::Kind::Sequence) r->curve = std::make_shared<const Curve>(curve);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  if (r) {
    // Any negative count becomes -1, which Finite() reads as endless, and 0 becomes 1: -5 gives
    // -1, 0 gives 1, 3 stays 3.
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
    // Ignored once the tween has started; before that, both the full delay and the part still to
    // wait are reset, so a wait under way begins again.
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
  // Complete refuses an endless tween or one already finishing; control then falls through and the
  // tween is released without being moved to its end.
  if (complete && Complete(true)) return;
  if (owner_->Find(index_, generation_)) owner_->Release(index_);
}

template <class Self>
bool TweenControls<Self>::Complete(bool withCallbacks) {
  auto* r = Tweens::Live(owner_, index_, generation_, true);
  // `finishing` stops a callback run by the finish from completing the same tween again.
  if (!r || !r->Finite() || r->finishing) return false;
  Tweens& t = *owner_;
  {
    DepthGuard guard(t.depth_);
    r->delayLeft = 0;
    // A tween completed during its delay has not been started yet, so that happens here, before
    // its position moves.
    if (!r->started) t.Start(*r);
    const double total = r->Total();
    // Kept before the position is overwritten, because a sequence is moved across the whole
    // stretch from here to its end. The total covers all loops: 0.5 s played 4 times ends at 2 s.
    const double from = r->position;
    r->position = total;
    if (r->kind == Tweens::Kind::Sequence) {
      t.MoveSequence(index_, from, total, withCallbacks);
    } else {
      t.ApplyAt(*r, static_cast<float>(total));
    }
    // Moving the tween and onUpdate can both run outside code that kills it, so Find is asked
    // again before each further step. The guard keeps the slot itself in place meanwhile.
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
  // Also true while the tween is still waiting out its delay, since only the pause flag is tested.
  return r && !r->paused;
}

template <class Self>
float TweenControls<Self>::Duration() const {
  const auto* r = Tweens::Live(owner_, index_, generation_, false);
  if (!r) return 0;
  // Loops are included and the delay is not: 0.5 s played 3 times gives 1.5. An endless tween
  // gives -1, a dead handle 0.
  return r->Finite() ? static_cast<float>(r->Total()) : -1.0f;
}

// The template bodies exist only in this source file, so each handle type needs its instantiation
// here for other files to link.
template class TweenControls<TweenHandle>;
template class TweenControls<Sequence>;

}  // namespace engine
