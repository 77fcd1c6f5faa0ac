#pragma once
// The game's feel as design data (assets/config/GameFeel.json): every flourish that plays on top of
// the rules (dust at a prop's hit, the camera shaking at a blast, a flash and a short stop of the
// world on a character knocked down, interface and coin sounds, the coin burst, the music), each with an "on"
// switch and its numbers. A missing field keeps its default; a field of the wrong type or out of its range
// keeps the default too, with one error line naming it.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

struct GameFeelConfig {
  struct Dust {
    bool on = true;
    int maxParticles = 192;  ///< the pool, sized at load
    int count = 8;           ///< particles of the lightest shown hit
    int countPerShare = 40;  ///< more for each full strength of the prop the hit took
    int maxCount = 24;       ///< at most per hit
    engine::Vec2 lifetime{0.35f, 0.7f};
    engine::Vec2 speed{0.8f, 2.2f};
    engine::Vec2 size{0.05f, 0.12f};
    engine::Color color{0.86f, 0.8f, 0.7f, 0.9f};
    engine::Color color2{0.55f, 0.47f, 0.38f, 0.9f};
    float gravity = 0.6f;
  } dust;
  struct Shake {
    bool on = true;
    float duration = 0.45f;  ///< seconds
    float strength = 2.5f;   ///< degrees per axis of a full-strength blast at the camera
    int vibrato = 14;
    float fullDamage = 10;   ///< blast damage that shakes at full strength (less scales down)
    float nearDistance = 3;  ///< metres from the camera within which a blast shakes at full strength
    float farDistance = 16;  ///< metres beyond which it does not shake
  } shake;
  struct Knockdown {
    bool on = true;
    float flashSeconds = 0.08f;  ///< there, and as long back
    engine::Color flashColor{0.75f, 0.7f, 0.6f, 1};
  } knockdown;
  struct HitStop {
    bool on = true;
    int frames = 4;       ///< frames the world stands still after a character is knocked down
    float timeScale = 0;  ///< the game's time scale meanwhile (0: stopped; up to 1: slowed)
  } hitStop;
  struct Sounds {
    bool buttons = true;   ///< "Ui_Click" on every button
    bool coins = true;     ///< "Coins_Collect" when coins are paid, "Coin" when spent
    bool levelWon = true;  ///< "Level_Complete" when a level is won
  } sounds;
  struct CoinBurst {
    bool on = true;
    int count = 12;         ///< coins of the pool, made at load
    float seconds = 0.65f;  ///< each coin's flight to the counter
    float stagger = 0.04f;  ///< seconds between two coins leaving
    float size = 64;        ///< canvas units
    float spread = 140;     ///< canvas units around the start point
  } coinBurst;
  struct Music {
    bool on = true;  ///< the looping track plays (its own mute setting still applies)
  } music;

  /// Reads a config document; `pErrors` gets one line per refused field. Never fails as a whole.
  static GameFeelConfig FromJson(const nlohmann::json& pDoc, std::vector<std::string>* pErrors);
  /// The game's own config asset "GameFeel" (defaults, with an error line, when it cannot be read).
  static GameFeelConfig Load();
};
