#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

/// The kind of a throwable object. The names are written into the saved list of owned objects, so
/// they never change spelling; the order is also the order of the projectile shop.
enum class ProjectileTypes : int32_t {
  Nokia = 0,
  Anvil = 1,
  Ball = 2,
  Barrel = 3,
  Bomb = 4,
  Boot = 5,
  Brick = 6,
  C4 = 7,
  Clock = 8,
  CRT = 9,
  Dynamite = 10,
  Fireworks = 11,
  Grenade = 12,
  Hammer = 13,
  Iron = 14,
  Ketchup = 15,
  OldPhone = 16,
  Piggybank = 17,
  Plunger = 18,
  Pot = 19,
  Present = 20,
  Pumpkin = 21,
  Shield = 22,
  Sink = 23,
  Spade = 24,
  Stone = 25,
  Tire = 26,
  Toaster = 27,
  Torch = 28,
  Utensil = 29,
  Watermelon = 30,
  Wrench = 31,
  Dumbbell = 32,
  Cake = 33,
  FireExtinquisher = 34,
  Skateboard = 35,
  Crowbar = 36,
  Wilson = 37,
  TheRing = 38,
  Snitch = 39,
  HolyGrenade = 40,
  WaspNest = 41,
  Guitar = 42,
  FlowerPot = 43,
  MiniNuke = 44,
};

/// Names of the `ProjectileTypes` values in order (index = value), as saved and as written in templates.
inline constexpr std::string_view kProjectileTypesNames[] = {
    "Nokia",      "Anvil",     "Ball",       "Barrel",    "Bomb",      "Boot",        "Brick",
    "C4",         "Clock",     "CRT",        "Dynamite",  "Fireworks", "Grenade",     "Hammer",
    "Iron",       "Ketchup",   "OldPhone",   "Piggybank", "Plunger",   "Pot",         "Present",
    "Pumpkin",    "Shield",    "Sink",       "Spade",     "Stone",     "Tire",        "Toaster",
    "Torch",      "Utensil",   "Watermelon", "Wrench",    "Dumbbell",  "Cake",        "FireExtinquisher",
    "Skateboard", "Crowbar",   "Wilson",     "TheRing",   "Snitch",    "HolyGrenade", "WaspNest",
    "Guitar",     "FlowerPot", "MiniNuke"};

inline constexpr int32_t kProjectileTypesCount = 45;
static_assert(sizeof(kProjectileTypesNames) / sizeof(kProjectileTypesNames[0]) == kProjectileTypesCount);

/// The name of `pType`; "" for a value outside the enumeration. O(1).
constexpr std::string_view ProjectileTypesName(ProjectileTypes pType) {
  const auto i = static_cast<int32_t>(pType);
  return i >= 0 && i < kProjectileTypesCount ? kProjectileTypesNames[i] : std::string_view{};
}

/// The value named exactly `pName` (case-sensitive), or nothing. O(number of kinds).
constexpr std::optional<ProjectileTypes> ParseProjectileTypes(std::string_view pName) {
  for (int32_t i = 0; i < kProjectileTypesCount; ++i) {
    if (kProjectileTypesNames[i] == pName) return static_cast<ProjectileTypes>(i);
  }
  return std::nullopt;
}
