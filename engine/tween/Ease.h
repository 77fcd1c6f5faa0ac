#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Easing curves: map a time fraction t in [0, 1] to a progress value that is 0 at t = 0 and 1 at t = 1
/// (back and elastic curves leave [0, 1] in between). OutQuad is the default of every tween.
enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  InExpo,
  OutExpo,
  InOutExpo,
};

/// Overshoot of the back curves.
constexpr float kBackOvershoot = 1.70158f;

/// Progress of `ease` at time fraction `t` (t is clamped to [0, 1]). Pure, O(1).
float Evaluate(Ease ease, float t);

/// The ease's name as written in data files ("OutQuad").
std::string_view EaseName(Ease ease);
/// The ease called `name` (as EaseName writes it), or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
