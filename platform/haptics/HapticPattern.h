#pragma once
// The haptic patterns the game asks for, and the rumble pulses each is played as.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};
constexpr int kHapticTypeCount = 9;

/// The pattern's name as traces and scripts write it ("LightImpact").
std::string_view HapticTypeName(HapticType type);
/// The pattern of that name; nullopt for unknown names.
std::optional<HapticType> HapticTypeFromName(std::string_view name);

/// One rumble of the pattern: `delay` seconds after the pattern starts, at `strength` (0..1) for
/// `milliseconds`.
struct HapticPulse {
  float delay;
  float strength;
  uint32_t milliseconds;
};

/// The pulses of `type`, in time order. Impacts are one pulse (stronger and longer from light to
/// heavy; rigid is short and sharp, soft long and gentle); notifications are two or three.
std::span<const HapticPulse> HapticPulses(HapticType type);
/// Seconds from the pattern's start to the end of its last pulse.
float HapticDuration(HapticType type);

}  // namespace platform
