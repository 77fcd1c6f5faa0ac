#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

/// A screen or popup that stands in the way of play, and the control of the layout a player
/// presses to close it or to go on. Both are slash paths in the screen layout.
struct BotExit {
  const char* shown;    ///< the screen or popup node
  const char* control;  ///< the control that dismisses it
};

/// Every screen and popup the bot knows how to leave, one line each. A new modal (a consent window,
/// an ad, a shop) plugs in with its node and its closing control.
inline constexpr BotExit kBotExits[] = {
    {"UI/Main/RatingPopup", "UI/Main/RatingPopup/Card/Later"},
    {"ReviewSheet/Sheet", "ReviewSheet/Sheet/NotNow"},
    {"UI/Main/LevelComplete",
     "UI/Main/LevelComplete/Safe/Claim"},  // every other level, when a video is ready
    {"UI/Main/LevelComplete", "UI/Main/LevelComplete/Safe/NoThanks"},
    {"UI/Main/LevelComplete", "UI/Main/LevelComplete/Safe/Continue"},
    {"UI/Main/Gameover", "UI/Main/Gameover/Safe/Retry"},
    // A full-screen ad: closed once its close control shows (a rewarded one is sat through to the end).
    {"AdOverlay", "AdOverlay/Panel/Close"},
    // The cover shown while an ad is up (under the ad itself): left by its close control, which
    // gives up on the ad, once it can be pressed (an ad that never comes).
    {"BrellowTools.NiloManager.Advertisement/LoadingAdsBackground",
     "BrellowTools.NiloManager.Advertisement/LoadingAdsBackground/Safe/Close"},
    {"MediationDebugger", "MediationDebugger/Panel/Close"},
    {"CrossPromoConsent", "CrossPromoConsent/Card/Accept"},
    {"CrossPromoPromotion", "CrossPromoPromotion/Card/Close"},
    {"CrossPromoSquare", "CrossPromoSquare/Tile/Close"},
    {"UI/Shop/ProjectileShop", "UI/Shop/ProjectileShop/Safe/Top/Close"},
    {"UI/Shop/CharacterShop", "UI/Shop/CharacterShop/Safe/Top/Close"},
};

/// Plays the game by itself through the same input path as a player: taps the play area to start,
/// aims at intact props of the level (turning by dragging when none is in view), waits for the shoot
/// interval, and leaves every known screen and popup (kBotExits) by tapping its control once that
/// control can be pressed. It taps the play area only where a tap reaches it, so a popup in the way
/// is never tapped through. Deterministic: it draws no random numbers, so a seeded run with the bot
/// repeats exactly.
///
/// Between levels it goes shopping as a thrifty player would: on the title, when the coins reach a
/// shop's price and that shop has something to sell, it opens the shop, buys one thing (a new
/// throwable first, else an upgrade of one on the page in view, else a random new look) by pressing
/// the cell and the coin button, and closes the shop.
///
/// A bot that makes no progress gives up: when the game state has not changed for kStuckSeconds of
/// game time, it logs one error naming the state, what is shown and what a tap on the play area
/// lands on, and reports failed().
class Bot {
 public:
  /// Game time in one state after which the bot gives up.
  static constexpr float kStuckSeconds = 120.0f;

  explicit Bot(int levels) : levels_(levels) {}
  /// Decides this frame's input (called before the frame runs).
  void Tick();
  /// True once `levels` levels were completed and the game is back on the title screen, or the
  /// bot gave up.
  bool done() const { return done_; }
  /// True when the bot gave up because the game made no progress.
  bool failed() const { return failed_; }
  int completed() const { return completed_; }

 private:
  void Press(engine::Vec2 screen);
  void Release();
  /// Presses on the play area at `screen` when a tap there reaches it; false when something of
  /// the UI is in the way (nothing is pressed then).
  bool PressPlayArea(engine::Vec2 screen);
  /// Taps the control of the first exit whose control has been pressable for a moment.
  bool LeaveScreens();
  bool AimAndShoot();
  void Turn();
  void GiveUp(int state);
  /// Whether the claim (a rewarded video) is taken on this level.
  bool WantsClaim() const;
  static constexpr std::string_view kClaimControl = "UI/Main/LevelComplete/Safe/Claim";
  /// Starts a visit to a shop when one is worth it (on the title only); false when none is.
  bool PlanShopping();
  /// Presses the next control of the visit when it can be pressed; true while a visit runs.
  bool Shop();

  int levels_;
  int completed_ = 0;
  bool done_ = false;
  bool failed_ = false;
  int lastState_ = -1;
  int64_t stateFrames_ = 0;  // frames spent in the current state
  double stateSeconds_ = 0;  // unscaled game time spent in the current state
  int releaseIn_ = -1;       // frames until the held pointer is released
  engine::Vec2 held_{0};
  engine::Vec2 dragTo_{0};
  int dragFrames_ = 0;
  int waitFrames_ = 0;
  int waitAfterRelease_ = 0;  // frames of rest once the pointer is up
  int exit_ = -1;             // the exit whose control is pressable (index into kBotExits)
  int exitFrames_ = 0;        // frames it has been pressable
  int pressedExit_ = -1;      // the exit last pressed, not pressed again while it stays pressable
  std::unordered_map<uint64_t, int> throwsAt_;
  // The shopping visit: which shop (0 none, 1 throwables, 2 looks), its step, frames waited on it.
  int shop_ = 0;
  int shopStep_ = 0;
  int shopFrames_ = 0;
  std::string shopControl_;        // the path of the control a shop visit presses next
  bool shoppedThisTitle_ = false;  // throws aimed at each prop, to give up on stuck ones
};
