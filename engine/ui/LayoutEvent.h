#pragma once
// An event authored with the screen layout: a list of bound operations set in the file, invoked in
// order, followed by the listeners code added at run time (which are not part of the layout and so
// are neither loaded, cloned nor dumped).
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Reflect.h"

namespace engine {

/// A value an event hands to its bound operations when their entry gives no arguments of its own.
using BindingValue = std::variant<bool, int32_t, float, std::string>;

namespace detail {
/// Runs the bound operations of `calls` for a control on `self`; bad entries are logged and skipped.
void InvokeBoundCalls(const std::vector<std::string>& calls, SceneObject* self,
                      std::span<const BindingValue> args);
}  // namespace detail

template <typename... Args>
class LayoutEvent {
 public:
  /// The layout's entries: "Type.Operation", "Type.Operation(args)", optionally "@target/path".
  std::vector<std::string> calls;

  /// Adds a code listener, run after the layout's entries. Returns its id.
  ListenerId AddListener(typename Event<Args...>::Fn fn, const void* owner = nullptr) {
    return listeners_.Subscribe(std::move(fn), owner);
  }
  void RemoveListener(ListenerId id) { listeners_.Unsubscribe(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.Count(); }

  /// Runs the layout's entries (on behalf of the control on `self`), then the code listeners.
  void Invoke(SceneObject* self, Args... args) {
    if (!calls.empty()) {
      const BindingValue values[] = {BindingValue(Convert(args))..., BindingValue(false)};
      detail::InvokeBoundCalls(calls, self, std::span<const BindingValue>(values, sizeof...(Args)));
    }
    listeners_.Raise(args...);
  }

 private:
  template <typename T>
  static auto Convert(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
      return v;
    else if constexpr (std::is_integral_v<T>)
      return static_cast<int32_t>(v);
    else if constexpr (std::is_floating_point_v<T>)
      return static_cast<float>(v);
    else
      return std::string(v);
  }
  Event<Args...> listeners_;
};

/// Told about every layout event a component describes (the binding check of layout files).
class LayoutEventVisitor {
 public:
  virtual ~LayoutEventVisitor() = default;
  virtual void OnLayoutEvent(const char* name, std::vector<std::string>& calls) = 0;
};

/// Describes a layout event field: written in files as a list of entries.
template <typename... Args>
void ReflectEvent(Reflector& r, const char* name, LayoutEvent<Args...>& event) {
  if (auto* v = dynamic_cast<LayoutEventVisitor*>(&r)) v->OnLayoutEvent(name, event.calls);
  r.Field(name, event.calls);
}

}  // namespace engine
