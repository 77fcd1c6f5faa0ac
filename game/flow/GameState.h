#pragma once
#include <cstdint>
#include <string_view>

/// The one game state. Only Title, InGame and LevelComplete are entered by the game's own rules.
enum class GameState : int32_t { Title = 0, InGame = 1, Gameover = 2, LevelComplete = 3, Loading = 4 };

inline constexpr std::string_view kGameStateNames[] = {"Title", "InGame", "Gameover", "LevelComplete",
                                                       "Loading"};

/// "Title", "InGame", ... ; "" for a value outside the enumeration.
constexpr std::string_view GameStateName(GameState pState) {
  const auto i = static_cast<int32_t>(pState);
  return i >= 0 && i < 5 ? kGameStateNames[i] : std::string_view();
}
