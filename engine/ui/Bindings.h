#pragma once
// The registry of operations that data can name: layout events ("onClick": ["UIManager.OnBtnMute"])
// and the headless script's `call` step both resolve "Type.Operation" here. Component types
// register their operations once at start-up; a call carries JSON arguments and, for operations on
// one particular object, the object it targets.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Installed.h"

namespace engine {

class SceneObject;

/// One call of a bound operation: its arguments (a JSON array, empty when none were given) and the
/// object it was aimed at (the "@path" of a layout entry, else the control raising the event, else
/// null for script calls).
struct BindingCall {
  const nlohmann::json& args;
  SceneObject* target;
};

/// The operations in force are `Bindings::Current()`, owned by the run's UiContext: each library's
/// `Register<Library>()` fills it when the run's context has been made (so a test's own operations go
/// with its context). Main thread.
class Bindings : public Installed<Bindings> {
 public:
  using Fn = std::function<void(const BindingCall&)>;

  /// Any number of arguments: the operation checks them itself (through BindingArgs).
  static constexpr size_t kAnyArgs = static_cast<size_t>(-1);

  Bindings() = default;
  Bindings(const Bindings&) = delete;
  Bindings& operator=(const Bindings&) = delete;

  /// Registers `fn` under "Type.Operation"; registering a name again replaces it.
  /// `maxArgs`: a call with more arguments is refused with one warning naming the operation (0 for
  /// an operation that takes none).
  void Register(std::string_view name, Fn fn, size_t maxArgs = kAnyArgs);
  bool Has(std::string_view name) const;
  /// Every registered name, sorted.
  std::vector<std::string> Names() const;

  /// Calls the operation with `args` (a JSON array; a single non-array value is wrapped).
  /// Returns false and sets `error` for an unknown name. Too many arguments: the operation is not
  /// run (one warning), and the call returns true (the operation refused it, as a bad argument). O(log n)
  /// plus the operation.
  bool Call(std::string_view name, const nlohmann::json& args, SceneObject* target = nullptr,
            std::string* error = nullptr);
  /// The same with the arguments as JSON text ("" for none); a malformed text is an error.
  bool CallText(std::string_view name, std::string_view argsJson, SceneObject* target = nullptr,
                std::string* error = nullptr);

 private:
  struct Entry {
    std::shared_ptr<const Fn> fn;  // shared, so a call holds it without copying it
    size_t maxArgs = kAnyArgs;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

/// A parsed layout entry: "Type.Operation", optionally "(json args)" and "@path/to/target".
struct BindingEntry {
  std::string operation;
  std::string argsText;  ///< the JSON inside the brackets, "" when none
  std::string targetPath;
};

/// Parses and checks one entry: the syntax, the arguments' JSON and that the operation is
/// registered (in Bindings::Current()). Returns false with a message naming what is wrong.
bool ParseBindingEntry(std::string_view text, BindingEntry& out, std::string* error);

}  // namespace engine
