#pragma once
// The one accessor contract of every installed service (the world, physics, sound, the screens, the
// platform stand-ins...): a service is made and owned by one owner (the engine context, the app's
// platform services, a test), which installs it for as long as it lives. Code that needs the service reads
// `T::Current()`; code that also runs without one reads `T::CurrentOrNull()`. Nothing is ever created
// behind the accessor.
#include <cassert>

namespace engine {

/// Gives `T` the accessors `Current()`, `CurrentOrNull()` and the install. A class takes them by deriving
/// from `Installed<T>` (then `World::Current()` reads as its own); a value type that is not a service
/// itself (the shared random source) can be installed through `Installed<Random>` directly. One slot per
/// type, read and written on the main thread only; reading it costs one load.
template <class T>
class Installed {
 public:
  /// The installed one; asserts when none is installed (a programmer error: the owner was not made).
  static T& Current() {
    assert(current_ && "no such service is installed: its owner makes and installs it");
    return *current_;
  }
  /// The installed one, or null: for paths that also run without it (shutdown, tools, optional services).
  static T* CurrentOrNull() { return current_; }

  /// Installs `service` until `Uninstall`, in place of any installed one (a manager of a newly loaded
  /// scene takes over from the one still on its way out). A test that stands its own in for a while uses
  /// `Scope`, which gives the previous one back.
  static void Install(T& service) { current_ = &service; }
  /// Uninstalls `service` when it is the installed one (safe to call from its destructor: an owner that
  /// lost its place leaves the newer one installed).
  static void Uninstall(T& service) {
    if (current_ == &service) current_ = nullptr;
  }

  /// Installs a service for the scope's lifetime, over any installed one, which it gives back when it
  /// ends. Declare it after the service it installs, so it ends first.
  class Scope {
   public:
    explicit Scope(T& service) : previous_(current_) { current_ = &service; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    T* previous_;
  };

 protected:
  Installed() = default;
  ~Installed() = default;

 private:
  static inline T* current_ = nullptr;
};

}  // namespace engine
