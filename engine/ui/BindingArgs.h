#pragma once
// The arguments of one call of a bound operation ("Type.Operation"), read and checked: the type, the
// range and, for numbers, that they are finite. A bad argument refuses the whole call with one warning
// naming the operation and the argument:
//   float seconds = 0.5f; int32_t vibrato = 10;
//   if (!BindingArgs("CustomCamera.Shake", call.args, 5)
//            .Number(0, "duration", 0, 60, seconds, true).Int(2, "vibrato", 0, 100, vibrato, true).ok())
//            return;
// An optional argument that is absent (or null) keeps the value `out` holds. Main thread; cheap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class BindingArgs {
 public:
  /// `most`: the most arguments the operation takes; more is a refusal. `operation` must outlive the
  /// reader (a literal, or a name kept by the binding). Nothing is allocated unless a call is refused.
  BindingArgs(std::string_view operation, const nlohmann::json& args, size_t most);

  /// A whole number of [lo, hi] (an integer, or a whole finite float), through JsonInteger.
  BindingArgs& Int(size_t i, std::string_view what, int64_t lo, int64_t hi, int32_t& out,
                   bool optional = false);
  /// A finite number of [lo, hi].
  BindingArgs& Number(size_t i, std::string_view what, double lo, double hi, float& out,
                      bool optional = false);
  BindingArgs& Bool(size_t i, std::string_view what, bool& out, bool optional = false);
  /// A string, at most 256 bytes.
  BindingArgs& String(size_t i, std::string_view what, std::string& out, bool optional = false);

  /// True while every argument read so far was sound; false once the warning was given.
  bool ok() const { return ok_; }
  /// The warning given ("" while ok): "Type.Operation: argument 2 (tier) must be ...; the call is refused".
  const std::string& refusal() const { return refusal_; }

 private:
  /// The argument `i`, or null when absent; refuses a required absent one.
  const nlohmann::json* At(size_t i, std::string_view what, bool optional, std::string_view must);
  void Refuse(const std::string& text);

  std::string_view operation_;
  const nlohmann::json& args_;
  bool ok_ = true;
  std::string refusal_;
};

}  // namespace engine
