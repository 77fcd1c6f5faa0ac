/*
 * Lays tweens and callbacks out on a sequence's time line and plays them as that line advances.
 * The Sequence methods pick a start time for Add, which stores an item and stretches the
 * sequence's duration. MoveSequence cuts elapsed time at loop ends and PlaySequenceSpan applies
 * each piece to the items, with RewindSequence in between when a loop restarts. Setters and
 * callbacks may kill the sequence, so its generation is checked again after they run.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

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
    // The delay and all loops count, so the loop count must be settled first: a delay of 0.5 with
    // two loops of 1 second gives 2.5.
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
    // Wrapping waits until time is left over, so a step landing exactly on the loop end rests
    // there. With d = 2, moving from 1.5 to 2.5 plays 1.5 to 2, then wraps and plays 0 to 0.5.
    if (r.seqLocal >= d && moreLoops && remaining > 0) {
      ++r.seqLoop;
      r.seqLocal = 0;
      r.seqStartFired = false;
      if (r.loopType != LoopType::Yoyo) RewindSequence(index);
      if (!Find(index, gen)) return;
    }
    const double step = std::min(remaining, d - r.seqLocal);
    const double next = r.seqLocal + step;
    // Odd yoyo loops mirror local time: with d = 2, local 0 to 0.5 plays the span 2 to 1.5.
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
      // A span leaves out its starting edge: forward steps 0.8 to 1 and 1 to 1.2 fire a callback
      // at 1 once. Time 0 never lies past a, so loopStart covers it.
      const bool crossed = forward ? (a < c && c <= b) || (c == 0 && loopStart) : (b <= c && c < a);
      if (crossed && callbacks && item.callback) {
        item.callback();
        if (!Find(index, gen)) return;
      }
      continue;
    }
    if (b < item.at && item.lastLocal < 0) continue;
    // The clamp lets a long step land on the tween's end: placed at 1 with length 2, b = 2.5 gives
    // 1.5 and b = 5 gives 2.
    const float local = std::clamp(b - item.at, 0.0f, item.length);
    // A finished tween is not written again, so a later tween on the same value keeps its result.
    if (local == item.lastLocal) continue;
    const float previous = item.lastLocal;
    item.lastLocal = local;
    Record& t = At(item.tween);
    float position = local - t.delay;
    if (position < 0) {
      if (!t.started) continue;
      position = 0;
    }
    // The start value is read when play first gets here, so it includes what earlier items wrote;
    // later loops reuse it.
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
  // Going backwards makes the earliest placed of several tweens on one value write last, leaving
  // its start value in place.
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
    // With A of 1 second and then B appended, joining C puts it at 1 beside B.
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
  // Only the duration grows; lastAt stays, so a Join after an interval still lines up with the
  // previous item.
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

}  // namespace engine
