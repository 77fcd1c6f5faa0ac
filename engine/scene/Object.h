#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"

namespace engine {

/// Base of everything a handle can name (scene objects and components). Not copyable: one owner.
class Object {
 public:
  Object() : handle_(HandleTable::Current().Allocate(this)) {}
  virtual ~Object() { HandleTable::Current().Release(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  /// True from the Destroy call until the object is removed at the end of the frame.
  bool isDestroying() const { return destroying_; }

 protected:
  friend class World;
  bool destroying_ = false;

 private:
  Handle handle_;
};

/// A weak, generational reference. Reads as absent (nullptr) once the target has been removed.
/// Cheap to copy; resolving costs one table look-up.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  template <typename U>
  Ref(const Ref<U>& other) : handle_(other.handle()) {
    static_assert(std::is_base_of_v<T, U>, "Ref conversion must go from derived to base");
  }
  /// Unchecked re-typing for references whose target type was verified elsewhere (loading, cloning).
  static Ref FromHandle(Handle h) {
    Ref r;
    r.handle_ = h;
    return r;
  }

  T* Get() const { return handle_ ? static_cast<T*>(HandleTable::Current().Resolve(handle_)) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  Handle handle() const { return handle_; }
  Handle& handleRef() { return handle_; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { handle_ = {}; }

 private:
  Handle handle_;
};

/// The life of `owner` for a listener (ListenerLife): over once the object was removed.
inline ListenerLife LifeOf(const Object& owner) {
  const Handle h = owner.handle();
  return {[](uint64_t token) {
            return HandleTable::Current().Resolve(
                       Handle{static_cast<uint32_t>(token), static_cast<uint32_t>(token >> 32)}) != nullptr;
          },
          static_cast<uint64_t>(h.index) | (static_cast<uint64_t>(h.generation) << 32)};
}

/// Subscribes `fn` to `event` for as long as `owner` lives. The one way scene code listens: once the
/// owner is removed the listener is dropped, so the owner never unsubscribes by hand when it goes (and
/// never reaches an event whose object went first). Unsubscribe with the id only to stop earlier.
template <typename... Args, typename Fn>
ListenerId Listen(Event<Args...>& event, const Object& owner, Fn&& fn) {
  return event.Subscribe(std::forward<Fn>(fn), &owner, LifeOf(owner));
}

}  // namespace engine
