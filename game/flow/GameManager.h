#pragma once
// The spine of the game: the one game state with a notification per state change, the start-up
// sequence, the teardown of a finished level (Reset) and the sound and haptics settings.
//
// Start-up order: the engine starts components in no fixed order, and listeners that subscribe
// after the first onTitle would miss it. So the game manager's Start only schedules the start-up
// sequence, which runs at the end of that first frame, once every component of the scene has
// started (and subscribed). The level is therefore in the scene and the state is Title before the
// second frame's input is read.
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/flow/FeelCues.h"
#include "game/flow/GamePort.h"
#include "game/flow/GameState.h"
#include "game/flow/SavedKeys.h"
#include "platform/haptics/HapticPattern.h"

class GameManager : public engine::Component, public flow::GamePort {
 public:
  static constexpr const char* LEVEL_AB_TEST_VALUE = SavedKeys::LEVEL_AB_TEST_VALUE;
  static constexpr const char* MUTE = SavedKeys::MUTE;
  static constexpr const char* MUTE_MUSIC = SavedKeys::MUTE_MUSIC;
  static constexpr const char* HAPTICS = SavedKeys::HAPTICS;

  /// The current state; listeners of every event already see the new one.
  GameState state = GameState::Title;
  /// Loads the "Debug" scene on top at wake and lets Utils::Log write (set in the scene).
  bool debug = false;
  /// Set by the command line (`--debug`) before the scene loads: the game manager then wakes with
  /// `debug` on, whatever the scene says.
  static inline bool debugFromCommandLine = false;

  engine::GameEvent onLoading;
  engine::GameEvent onTitle;
  engine::GameEvent onPlay;
  engine::GameEvent onGameover;
  engine::GameEvent onLevelComplete;
  engine::GameEvent onReset;

  /// The scene's game manager; null before one woke and after it is destroyed.
  static GameManager* instance() { return _instance.Get(); }

  void Reflect(engine::Reflector& r) override;
  /// Claims the instance (and the game port), sets 60 frames per second and the tween capacity, loads
  /// "Debug" if asked.
  void Awake() override;
  /// Schedules the start-up sequence for the end of this frame (see the top of this file).
  void Start() override;
  void OnDestroy() override;

  // The game port: what the props, the characters and the thrower ask of the game manager.
  GameState CurrentState() const override { return state; }
  engine::GameEvent& PlayEvent() override { return onPlay; }
  engine::GameEvent& ResetEvent() override { return onReset; }
  /// Plays the sound on the scene's audio manager (nothing without one).
  void PlaySound(std::string_view pId, float pVolume, float pPitch) override;

  /// Each state operation writes `state`, then raises its event; any transition is allowed.
  void Loading();
  void Title();
  void Play() override;
  void Gameover();
  void LevelComplete();
  /// Fades to black; once black: the "EndLevel" interstitial when armed, onReset (still in the old
  /// state), then Title. Returns at once.
  void Reset();
  /// Arms the "EndLevel" interstitial for every later Reset of this run.
  void ShootInterNextReset() { _shouldShootInter = true; }
  /// Flips the sound setting, stores it ("Mute" 1/0) and mutes or unmutes every channel.
  void ToggleMute();
  /// Flips the music setting, stores it ("MuteMusic" 1/0) and mutes or unmutes the music channel
  /// (the sound setting, when off, keeps the music silent too).
  void ToggleMusic();
  /// Flips the haptics setting and stores it ("Haptics" 1/0).
  void ToggleHaptics();
  /// Plays the haptic pattern when haptics are on; nothing otherwise.
  void Vibrate(platform::HapticType pHapticType) override;

  bool mute() const { return _mute; }
  bool muteMusic() const { return _muteMusic; }
  bool haptics() const { return _haptics; }
  bool shouldShootInter() const { return _shouldShootInter; }
  /// True once the start-up sequence has run.
  bool startedUp() const { return _startedUp; }

 private:
  void StartUp();
  void SetState(GameState pState);
  void Raise(engine::GameEvent& pEvent, const char* pName);
  void ResetBehindCover();

  static inline engine::Ref<GameManager> _instance;
  /// The game's cues of play (installed while this is the game's manager; see FeelCues.h).
  flow::FeelCues _feelCues;
  bool _shouldShootInter = false;
  bool _mute = false;
  bool _muteMusic = false;
  bool _haptics = true;
  bool _startedUp = false;
};
