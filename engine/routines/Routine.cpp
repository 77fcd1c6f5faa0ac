/*
 * Keeps every started routine in one list and resumes each when its wait falls due. Start adds an
 * entry and runs it to its first wait, where the awaiter records in the promise what to wait for.
 * ResumeFrame and ResumeEndOfFrame then walk the list and resume what is due. Stopping only marks
 * an entry; the sweep that ends each pass destroys the frames. All of it works on the installed
 * scheduler's state, so one must be installed first.
 */
#include "engine/routines/Routine.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Routine frames kept for reuse, one list per 64-byte size step. Thread-local: a frame is made and
// freed on the thread that runs its routine. The lists free their blocks when the thread ends; a
// frame freed after that goes straight back to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;  // up to 2 KiB
constexpr std::size_t kFrameBatch = 8;
struct FrameBlocks {
  std::vector<void*> kept[kFrameClasses];
  ~FrameBlocks() {
    gone = true;
    for (auto& list : kept)
      for (void* p : list) ::operator delete(p);
  }
  // Kept outside the lists as a plain bool with no destructor, so it can still be read after they
  // are destroyed.
  static thread_local bool gone;
};
thread_local bool FrameBlocks::gone = false;
thread_local FrameBlocks gFrameBlocks;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  // Rounds up to whole steps: 100 bytes give class 2 (128-byte blocks), 2048 give 32, and 2049
  // give 33, which goes to the heap.
  const std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
  if (cls == 0 || cls > kFrameClasses || FrameBlocks::gone) return ::operator new(size);
  std::vector<void*>& list = gFrameBlocks.kept[cls - 1];
  if (list.empty()) {
    // A size met for the first time, or more of its routines at once than ever: a few blocks at
    // once, so routines started together later (fuses lit by one blast) find theirs.
    list.reserve(list.capacity() + kFrameBatch);
    // Keeps seven blocks and returns an eighth. The reserve above makes room for all eight, so
    // handing them back need not grow the list.
    for (std::size_t i = 0; i + 1 < kFrameBatch; ++i) list.push_back(::operator new(cls* kFrameStep));
    return ::operator new(cls* kFrameStep);
  }
  void* p = list.back();
  list.pop_back();
  return p;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
  if (cls == 0 || cls > kFrameClasses || FrameBlocks::gone) {
    ::operator delete(frame);
    return;
  }
  // Growing the list can throw, and this function is noexcept, so a block that cannot be kept is
  // freed instead.
  try {
    gFrameBlocks.kept[cls - 1].push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

namespace {

struct Entry {
  Routine::Handle h;
  Ref<Component> owner;
  uint32_t runEpoch = 0;
  uint32_t id = 0;
  bool running = false;  // inside resume right now
  bool stopped = false;
};

}  // namespace

struct RoutineScheduler::State {
  std::vector<Entry> entries;
  uint32_t nextId = 1;
  bool sweep = false;  // some entry finished or was stopped since the last sweep
  State() { entries.reserve(1024); }
};

namespace {

RoutineScheduler::State& S() {
  return RoutineScheduler::Current().state();
}

Entry* FindEntry(uint32_t id) {
  for (auto& e : S().entries) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

// A changed run epoch counts as gone even while the component still exists.
bool OwnerGone(const Entry& e) {
  const Component* c = e.owner.Get();
  return !c || c->runEpoch() != e.runEpoch || !c->object().activeInHierarchy();
}

// Resumes one entry by index; the vector may grow during the resume, so work by index.
void ResumeAt(size_t i) {
  auto& v = S().entries;
  v[i].running = true;
  Routine::Handle h = v[i].h;
  // Due never picks None, so the routine cannot be resumed again until it reaches its next wait.
  h.promise().wait = WaitKind::None;
  h.resume();
  v[i].running = false;
}

void SweepIn(RoutineScheduler::State& s) {
  if (!s.sweep) return;
  // Cleared before the loop, because destroying a frame runs its locals' destructors, and one that
  // stops another routine must be able to ask for a further sweep.
  s.sweep = false;
  auto& v = s.entries;
  size_t w = 0;
  for (size_t r = 0; r < v.size(); ++r) {
    Entry& e = v[r];
    const bool dead = e.stopped || e.h.done() || (!e.running && OwnerGone(e));
    if (dead && !e.running) {
      e.h.destroy();
      continue;
    }
    if (dead) s.sweep = true;  // still running: swept next time
    // Closes the gaps in place, so the surviving routines keep their start order.
    if (w != r) v[w] = v[r];
    ++w;
  }
  v.resize(w);
}

void Sweep() {
  SweepIn(S());
}

bool Due(const Routine::promise_type& p, bool endOfFrame) {
  const uint64_t frame = Time::Current().frameCount;
  switch (p.wait) {
    case WaitKind::NextFrame:
      return !endOfFrame && frame > p.suspendFrame;
    case WaitKind::Seconds:
      // The frame test makes even a zero wait last until the next frame; the small tolerance
      // absorbs rounding in the summed time.
      return !endOfFrame && frame > p.suspendFrame && Time::Current().time + 1e-7 >= p.until;
    case WaitKind::RealSeconds:
      return !endOfFrame && frame > p.suspendFrame && Time::Current().unscaledTime + 1e-7 >= p.until;
    case WaitKind::Until:
      return !endOfFrame && frame > p.suspendFrame && p.predicate && p.predicate();
    case WaitKind::EndOfFrame:
      return endOfFrame;
    case WaitKind::None:
      return false;
  }
  return false;
}

void ResumeDue(bool endOfFrame) {
  auto& v = S().entries;
  // Fixed before the loop: routines started during this pass already ran to their first wait and
  // are not visited until a later one.
  const size_t count = v.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = v[i];
    if (e.stopped || e.h.done()) {
      S().sweep = true;
      continue;
    }
    if (OwnerGone(e)) {
      e.stopped = true;
      S().sweep = true;
      continue;
    }
    if (Due(e.h.promise(), endOfFrame)) {
      ResumeAt(i);
      if (v[i].h.done()) S().sweep = true;
    }
  }
  Sweep();
}

}  // namespace

// The error ends only this routine: after the log line it reaches its final suspend, reads as done
// and is swept.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine failed: ") + e.what());
  } catch (...) {
    Log::Error("a routine failed with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = kind;
  p.suspendFrame = Time::Current().frameCount;
  switch (kind) {
    // A 0.5 s wait begun at time 12 is due from 12.5.
    case WaitKind::Seconds:
      p.until = Time::Current().time + seconds;
      break;
    case WaitKind::RealSeconds:
      p.until = Time::Current().unscaledTime + seconds;
      break;
    case WaitKind::Until:
      p.predicate = std::move(predicate);
      break;
    default:
      break;
  }
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  // Taken out of `routine`, whose destructor would otherwise destroy the frame on return; from
  // here the scheduler must destroy it.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.object().activeInHierarchy() || owner.isDestroying()) {
    Log::Warning("a routine cannot start on inactive object '" + owner.object().Path() + "'");
    h.destroy();
    return {};
  }
  auto& s = S();
  const uint32_t id = s.nextId++;
  s.entries.push_back({h, Ref<Component>(&owner), owner.runEpoch(), id, false, false});
  ResumeAt(s.entries.size() - 1);
  // Looked up again by id, since the first run may have started other routines and moved the
  // entries.
  Entry* e = FindEntry(id);
  if (e && e->h.done() && !e->running) {
    e->stopped = true;
    s.sweep = true;
    return {};
  }
  return {id};
}

void Routines::Stop(RoutineHandle& handle) {
  if (Entry* e = FindEntry(handle.id)) {
    // Only marked, because a routine may stop itself, and its frame must not be destroyed while it
    // runs.
    e->stopped = true;
    S().sweep = true;
  }
  handle.id = 0;
}

void Routines::StopAll(const Component& owner) {
  for (auto& e : S().entries) {
    if (e.owner.Get() == &owner) {
      e.stopped = true;
      S().sweep = true;
    }
  }
}

bool Routines::IsRunning(RoutineHandle handle) {
  const Entry* e = FindEntry(handle.id);
  return e && !e->stopped && !e->h.done() && !OwnerGone(*e);
}

void Routines::ResumeFrame() {
  ResumeDue(false);
}
void Routines::ResumeEndOfFrame() {
  ResumeDue(true);
}

size_t Routines::ActiveCount() {
  size_t n = 0;
  for (auto& e : S().entries) n += (!e.stopped && !e.h.done()) ? 1 : 0;
  return n;
}

RoutineScheduler::RoutineScheduler() : state_(std::make_unique<State>()) {}

RoutineScheduler::~RoutineScheduler() {
  // Marking all as stopped lets the sweep destroy them without asking about their owners.
  for (auto& e : state_->entries) e.stopped = true;
  state_->sweep = true;
  SweepIn(*state_);
  Uninstall(*this);
}

}  // namespace engine
