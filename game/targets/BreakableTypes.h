#pragma once
#include <cstdint>
#include <string_view>

/// The kind of a prop group. Only `Furniture` behaves differently: it selects the furniture break
/// sound; the other kinds select the small-object break sound.
enum class BreakableTypes : int32_t { SmallObject = 0, Furniture = 1, Outside = 2, Room = 3 };

/// Names of the `BreakableTypes` values in order, as written in templates.
inline constexpr std::string_view kBreakableTypesNames[] = {"SmallObject", "Furniture", "Outside", "Room"};
