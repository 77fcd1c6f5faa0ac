/*
 * Reads the arguments of one call into typed variables through readers that chain. A reader asks
 * At for its JSON value, converts it and hands a mismatch to Refuse, which clears ok_. From then
 * on At returns null, so later readers leave their outputs alone. Outputs written before the
 * refusal keep their new values, so callers test ok() before using them.
 */
#include "engine/ui/BindingArgs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr size_t kMaxStringBytes = 256;

// Goes through JSON's number output, so 0.5 reads as 0.5 and 60 as 60.0, where std::to_string
// would print six decimals.
std::string Range(double lo, double hi) {
  return nlohmann::json(lo).dump() + " to " + nlohmann::json(hi).dump();
}
std::string Range(int64_t lo, int64_t hi) {
  return std::to_string(lo) + " to " + std::to_string(hi);
}
}  // namespace

// args_ is a reference, so the argument list must outlive the reader too. With `most` 1 and three
// arguments the text is "takes at most 1 argument, not 3".
BindingArgs::BindingArgs(std::string_view operation, const nlohmann::json& args, size_t most)
    : operation_(operation), args_(args) {
  if (!args_.is_array()) {
    Refuse("expects a list of arguments");
  } else if (args_.size() > most) {
    Refuse("takes " +
           (most == 0 ? std::string("no arguments")
                      : "at most " + std::to_string(most) + " argument" + (most == 1 ? "" : "s")) +
           ", not " + std::to_string(args_.size()));
  }
}

void BindingArgs::Refuse(const std::string& text) {
  if (!ok_) return;
  ok_ = false;
  refusal_ = std::string(operation_) + ": " + text + "; the call is refused";
  Log::Warning(refusal_);
}

// Null tells the reader to leave its output as it is: the argument is absent or JSON null, or the
// call is already refused. `must` only completes the message for a missing argument.
const nlohmann::json* BindingArgs::At(size_t i, std::string_view what, bool optional, std::string_view must) {
  if (!ok_) return nullptr;
  if (i < args_.size() && !args_[i].is_null()) return &args_[i];
  if (!optional)
    Refuse("argument " + std::to_string(i + 1) + " (" + std::string(what) +
           ") is missing: " + std::string(must));
  return nullptr;
}

BindingArgs& BindingArgs::Int(size_t i, std::string_view what, int64_t lo, int64_t hi, int32_t& out,
                              bool optional) {
  const std::string must = "a whole number from " + Range(lo, hi);
  if (const nlohmann::json* v = At(i, what, optional, must)) {
    // Narrowing the range to int32_t keeps the cast below from overflowing when the caller passes
    // wider bounds.
    if (const auto n = JsonInteger(*v, std::max<int64_t>(lo, INT32_MIN), std::min<int64_t>(hi, INT32_MAX))) {
      out = static_cast<int32_t>(*n);
    } else {
      Refuse("argument " + std::to_string(i + 1) + " (" + std::string(what) + ") must be " + must + ", not " +
             v->dump());
    }
  }
  return *this;
}

BindingArgs& BindingArgs::Number(size_t i, std::string_view what, double lo, double hi, float& out,
                                 bool optional) {
  const std::string must = "a number from " + Range(lo, hi);
  if (const nlohmann::json* v = At(i, what, optional, must)) {
    if (const auto n = JsonNumber(*v, lo, hi)) {
      out = static_cast<float>(*n);
    } else {
      Refuse("argument " + std::to_string(i + 1) + " (" + std::string(what) + ") must be " + must + ", not " +
             v->dump());
    }
  }
  return *this;
}

BindingArgs& BindingArgs::Bool(size_t i, std::string_view what, bool& out, bool optional) {
  if (const nlohmann::json* v = At(i, what, optional, "true or false")) {
    if (v->is_boolean())
      out = v->get<bool>();
    else
      Refuse("argument " + std::to_string(i + 1) + " (" + std::string(what) +
             ") must be true or false, not " + v->dump());
  }
  return *this;
}

BindingArgs& BindingArgs::String(size_t i, std::string_view what, std::string& out, bool optional) {
  if (const nlohmann::json* v = At(i, what, optional, "a text")) {
    // The type test comes first because get_ref throws on another type. Reading by reference
    // measures the bytes without a copy.
    if (v->is_string() && v->get_ref<const std::string&>().size() <= kMaxStringBytes) {
      out = v->get<std::string>();
    } else {
      Refuse("argument " + std::to_string(i + 1) + " (" + std::string(what) + ") must be a text of at most " +
             std::to_string(kMaxStringBytes) + " bytes");
    }
  }
  return *this;
}

}  // namespace engine
