#pragma once
// Multicast notifications. Listeners run synchronously in subscription order. A listener may
// subscribe or unsubscribe (itself or others) while the event is raised: listeners present when
// the raise began run exactly once unless removed before their turn; listeners added during the
// raise first run on the next raise.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint32_t;

/// How long a listener lives when it is bound to something else's life: `alive(token)` is asked before
/// each call, and once it answers false the listener is gone (never called, not counted, dropped).
/// Scene code binds listeners to a scene object or component with engine::Listen (Object.h).
struct ListenerLife {
  bool (*alive)(uint64_t token) = nullptr;
  uint64_t token = 0;
  bool Over() const { return alive && !alive(token); }
};

template <typename... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  /// Adds a listener; `owner` (optional) lets RemoveOwner drop all of one subscriber's listeners.
  ListenerId Subscribe(Fn fn, const void* owner = nullptr) { return Subscribe(std::move(fn), owner, {}); }
  /// Adds a listener that lives only as long as `life` says.
  ListenerId Subscribe(Fn fn, const void* owner, ListenerLife life) {
    const ListenerId id = ++nextId_;
    slots_.push_back({id, owner, life, std::move(fn)});
    return id;
  }
  /// Removes one listener; unknown ids are ignored.
  void Unsubscribe(ListenerId id) {
    for (auto& s : slots_) {
      if (s.id == id) Kill(s);
    }
    Compact();
  }
  /// Removes every listener subscribed with `owner`.
  void RemoveOwner(const void* owner) {
    for (auto& s : slots_) {
      if (s.owner == owner && owner != nullptr) Kill(s);
    }
    Compact();
  }
  void Clear() {
    for (auto& s : slots_) Kill(s);
    Compact();
  }
  /// Calls every listener in subscription order. Raising with no listeners does nothing.
  void Raise(Args... args) {
    ++depth_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      if (slots_[i].id == 0) continue;
      if (slots_[i].life.Over()) {
        Kill(slots_[i]);
        continue;
      }
      // Copy: the listener may unsubscribe itself (and so clear its slot) while running.
      Fn fn = slots_[i].fn;
      fn(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }
  size_t Count() const {
    size_t n = 0;
    for (auto& s : slots_) n += s.id != 0 && !s.life.Over() ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  /// Appends the listeners a raise would call now, in order, as (id, function) pairs.
  void CopyListeners(std::vector<std::pair<ListenerId, Fn>>& out) const {
    for (auto& s : slots_) {
      if (s.id != 0 && !s.life.Over()) out.emplace_back(s.id, s.fn);
    }
  }
  /// Whether the listener `id` is still subscribed (and alive).
  bool Has(ListenerId id) const {
    for (auto& s : slots_) {
      if (s.id == id && id != 0) return !s.life.Over();
    }
    return false;
  }

 private:
  struct Slot {
    ListenerId id;
    const void* owner;
    ListenerLife life;
    Fn fn;
  };
  void Kill(Slot& s) {
    s.id = 0;
    s.owner = nullptr;
    if (depth_ == 0) s.fn = nullptr;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
  }
  std::vector<Slot> slots_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
};

/// A notification without arguments and without result.
using GameEvent = Event<>;

/// An Event whose listeners may be added and removed from any thread; it is raised on one thread (the
/// main one). A raise copies the listeners under the lock and calls them outside it, so a listener may
/// wait on a thread that subscribes or unsubscribes; one removed before its turn is not called, one
/// added during a raise first runs on the next. The copy costs an allocation per raise.
template <typename... Args>
class LockedEvent {
 public:
  using Fn = typename Event<Args...>::Fn;
  ListenerId Subscribe(Fn fn, const void* owner = nullptr) {
    std::lock_guard lock(mutex_);
    return event_.Subscribe(std::move(fn), owner);
  }
  ListenerId Subscribe(Fn fn, const void* owner, ListenerLife life) {
    std::lock_guard lock(mutex_);
    return event_.Subscribe(std::move(fn), owner, life);
  }
  void Unsubscribe(ListenerId id) {
    std::lock_guard lock(mutex_);
    event_.Unsubscribe(id);
  }
  void RemoveOwner(const void* owner) {
    std::lock_guard lock(mutex_);
    event_.RemoveOwner(owner);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    event_.Clear();
  }
  void Raise(Args... args) {
    std::vector<std::pair<ListenerId, Fn>> listeners;
    {
      std::lock_guard lock(mutex_);
      event_.CopyListeners(listeners);
    }
    for (auto& [id, fn] : listeners) {
      {
        std::lock_guard lock(mutex_);
        if (!event_.Has(id)) continue;
      }
      fn(args...);
    }
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return event_.Count();
  }

 private:
  mutable std::recursive_mutex mutex_;
  Event<Args...> event_;
};

}  // namespace engine
