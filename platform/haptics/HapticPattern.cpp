/*
 * Keeps the haptic patterns in one constant table that the lookups by type and by name both read.
 * A type is used directly as an index, while a name is searched for. The results are views into
 * static data, so they stay valid for the whole run and nothing is allocated.
 */
#include "platform/haptics/HapticPattern.h"

#include <array>

namespace platform {

namespace {

struct Entry {
  HapticType type;
  std::string_view name;
  std::span<const HapticPulse> pulses;
};

constexpr HapticPulse kSelection[] = {{0, 0.25f, 10}};
constexpr HapticPulse kSuccess[] = {{0, 0.5f, 30}, {0.1f, 0.9f, 40}};
constexpr HapticPulse kWarning[] = {{0, 0.8f, 40}, {0.15f, 0.5f, 30}};
constexpr HapticPulse kFailure[] = {{0, 0.7f, 40}, {0.1f, 0.7f, 40}, {0.2f, 1.0f, 50}};
constexpr HapticPulse kLight[] = {{0, 0.35f, 20}};
constexpr HapticPulse kMedium[] = {{0, 0.6f, 30}};
constexpr HapticPulse kHeavy[] = {{0, 1.0f, 45}};
constexpr HapticPulse kRigid[] = {{0, 0.8f, 12}};
constexpr HapticPulse kSoft[] = {{0, 0.45f, 60}};

// Rows must stand in the order of the HapticType enumerators, because EntryOf indexes by the enum
// value without comparing `type`.
constexpr std::array<Entry, kHapticTypeCount> kEntries{{
    {HapticType::Selection, "Selection", kSelection},
    {HapticType::Success, "Success", kSuccess},
    {HapticType::Warning, "Warning", kWarning},
    {HapticType::Failure, "Failure", kFailure},
    {HapticType::LightImpact, "LightImpact", kLight},
    {HapticType::MediumImpact, "MediumImpact", kMedium},
    {HapticType::HeavyImpact, "HeavyImpact", kHeavy},
    {HapticType::RigidImpact, "RigidImpact", kRigid},
    {HapticType::SoftImpact, "SoftImpact", kSoft},
}};

const Entry& EntryOf(HapticType type) {
  return kEntries[size_t(type)];
}

}  // namespace

std::string_view HapticTypeName(HapticType type) {
  return EntryOf(type).name;
}

// The match is exact, including case.
std::optional<HapticType> HapticTypeFromName(std::string_view name) {
  for (const Entry& e : kEntries) {
    if (e.name == name) return e.type;
  }
  return std::nullopt;
}

std::span<const HapticPulse> HapticPulses(HapticType type) {
  return EntryOf(type).pulses;
}

// Needs at least one pulse, as back() on an empty span is undefined, and needs the latest pulse
// last. Failure gives 0.2 + 50 / 1000 = 0.25 seconds.
float HapticDuration(HapticType type) {
  const HapticPulse& last = HapticPulses(type).back();
  return last.delay + float(last.milliseconds) / 1000.0f;
}

}  // namespace platform
