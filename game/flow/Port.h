#pragma once
// A port is what a library of the game asks of a manager it does not link to its code: a small
// interface the library declares and the manager implements. The manager installs itself as the one
// implementation when it wakes and takes itself out when it goes; callers find it through `current()`
// and go on with a neutral answer when there is none (tests, a scene without that manager).
namespace flow {

/// The installed implementation of the port `T` (declared as `class T : public flow::Port<T>`).
template <class T>
class Port {
 public:
  /// The installed implementation, or null. Main thread only.
  static T* current() { return _current; }
  /// Installs `pImplementation` (nullptr: none), replacing any other. Called by its owner.
  static void SetCurrent(T* pImplementation) { _current = pImplementation; }
  /// Takes `pSelf` out when it is the installed one (an owner that lost its place leaves the other).
  static void TakeOut(const T* pSelf) {
    if (_current == pSelf) _current = nullptr;
  }

 protected:
  Port() = default;
  ~Port() = default;

 private:
  static inline T* _current = nullptr;
};

}  // namespace flow
