#pragma once
#include <cstdint>
#include <string_view>

/// How heavy a throwable object feels when it leaves the hand; it only selects the throw sound.
enum class ThrowHeaviness : int32_t { Light = 0, Medium = 1, Heavy = 2 };

/// Names of the `ThrowHeaviness` values in order, as written in templates.
inline constexpr std::string_view kThrowHeavinessNames[] = {"Light", "Medium", "Heavy"};
