#pragma once
// Timed routines on C++20 coroutines. A routine belongs to a component: it stops when stopped
// through its handle, when the component is destroyed, or when its object is deactivated
// (disabling only the component does not stop it).
//
//   engine::Routine Blink(MyComp& self) {
//     co_await engine::WaitSeconds{0.5f};
//     self.Toggle();
//     co_await engine::NextFrame{};
//   }
//   handle = engine::Routines::Start(*this, Blink(*this));
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Installed.h"
#include "engine/routines/Coroutine.h"

namespace engine {

class Component;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

/// The coroutine type of a routine. Created suspended; Routines::Start runs it to its first wait.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t suspendFrame = 0;
    std::function<bool()> predicate;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    /// A routine's frame comes from blocks kept by size (64-byte steps, up to 2 KiB) for the next
    /// routine of that size on the same thread, so starting a routine in a frame of play (a throw's
    /// interval, a fuse) allocates nothing once one of its size has run. Larger frames use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  /// Hands the coroutine over (to the scheduler).
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled time, counted from the end of the current frame; resumes on the first
/// frame after that, after the frame callbacks.
struct WaitSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {WaitKind::Seconds, seconds, {}}; }
};
/// As WaitSeconds, in real (unscaled) time.
struct WaitRealSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, seconds, {}}; }
};
/// Resumes in the next frame, after the frame callbacks.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0, {}}; }
};
/// Resumes at the end of this frame, after drawing.
struct EndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::EndOfFrame, 0, {}}; }
};
/// Resumes on the first frame (checked with the frame's routines) where `predicate` is true.
struct WaitUntil {
  std::function<bool()> predicate;
  detail::WaitAwaiter operator co_await() const { return {WaitKind::Until, 0, predicate}; }
};

/// Names one started routine; reads as not running once it finished or was stopped.
struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// The scheduler. Main thread only; no heap allocation per resumption.
class Routines {
 public:
  /// Starts `routine` owned by `owner` and runs it synchronously up to its first wait. Returns an
  /// empty handle (and logs) when the owner's object is not active.
  static RoutineHandle Start(Component& owner, Routine routine);
  static void Stop(RoutineHandle& handle);
  static void StopAll(const Component& owner);
  static bool IsRunning(RoutineHandle handle);
  /// Resumes next-frame, timed and condition waits (the frame loop, after the frame callbacks).
  static void ResumeFrame();
  /// Resumes end-of-frame waits (the frame loop, after drawing).
  static void ResumeEndOfFrame();
  static size_t ActiveCount();
};

/// The routines of one run: owned and installed by the engine context, which makes it before the
/// world's first routine and destroys it (and every routine left) after the world is cleared.
class RoutineScheduler : public Installed<RoutineScheduler> {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  struct State;
  State& state() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

}  // namespace engine
