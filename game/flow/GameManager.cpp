/*
 * Keeps the single game state, announces its changes and applies the saved sound and haptics
 * settings. Awake claims the instance and installs the ports; Start queues StartUp, which reads
 * the settings, has the level loaded and enters Title. The state methods go through SetState and
 * then Raise, so the trace shows a state line followed by its event line. Reset instead defers its
 * work to a callback that runs once the screen is covered. Screens, audio and haptics are looked
 * up at each use and skipped when absent.
 */
#include "game/flow/GameManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "game/flow/LevelAbTest.h"
#include "game/flow/LevelPort.h"
#include "game/flow/Saved.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Screens.h"
#include "platform/haptics/Haptics.h"
#include "services/Advertisement.h"
#include "services/BrellowSDK.h"
#include "toolkit/AudioManager.h"

namespace {
// StartUp is private, so Start, which has access, forms the member pointer and hands it to this
// free function.
engine::Routine StartUpAtEndOfFrame(GameManager& self, void (GameManager::*startUp)()) {
  co_await engine::EndOfFrame{};
  (self.*startUp)();
}

// The sound setting mutes everything; the music setting the music channel on top of it.
void MuteAll(bool pMute, bool pMuteMusic) {
  using namespace BrellowTools::AudioManager;
  if (auto* audio = AudioManager::Instance()) {
    audio->MuteAllChannels(pMute);
    // Must follow MuteAllChannels, which sets the music channel too. With sound on and music
    // muted, every channel is opened first and then Music is closed again.
    audio->Mute(Channels::Music, pMute || pMuteMusic);
  }
}
}  // namespace

void GameManager::Reflect(engine::Reflector& r) {
  r.Field("debug", debug);
}

void GameManager::Awake() {
  // A manager that fails to claim the instance stops here, before it can replace the installed
  // port and cues.
  if (!InitSingleton(*this, _instance)) return;
  flow::GamePort::Install(*this);
  flow::FeelCues::Install(_feelCues);
  engine::Time::Current().targetFrameRate = 60;
  engine::Tweens::Current().SetCapacity(1000, 50);
  if (debugFromCommandLine) debug = true;
  if (debug) engine::World::Current().LoadScene("Debug", true);
}

void GameManager::Start() {
  // Repeats the ownership check, since returning early from Awake does not keep Start from
  // running; a second manager would otherwise load the level and raise onTitle again.
  if (_instance.Get() != this) return;
  engine::Routines::Start(*this, StartUpAtEndOfFrame(*this, &GameManager::StartUp));
}

void GameManager::OnDestroy() {
  flow::GamePort::Uninstall(*this);
  flow::FeelCues::Uninstall(_feelCues);
  ReleaseSingleton(*this, _instance);
}

void GameManager::StartUp() {
  engine::KeyValueStore& store = Saved();
  _mute = store.ReadInt(MUTE, SavedRules::MUTE) == 1;
  Screens* ui = Screens::CurrentOrNull();
  if (ui) ui->UpdateMuteToggle(_mute);
  _muteMusic = store.ReadInt(MUTE_MUSIC, SavedRules::MUTE_MUSIC) == 1;
  if (ui) ui->UpdateMusicToggle(_muteMusic);
  MuteAll(_mute, _muteMusic);
  _haptics = store.ReadInt(HAPTICS, SavedRules::HAPTICS) == 1;
  if (ui) ui->UpdateHapticsToggle(_haptics);
  if (LevelAbTest* abTest = LevelAbTest::CurrentOrNull())
    abTest->value = store.ReadInt(LEVEL_AB_TEST_VALUE, SavedRules::LEVEL_AB_TEST_VALUE) == 1;
  // The level goes in before Title() below, so onTitle listeners find it already loaded.
  if (flow::LevelPort* levels = flow::LevelPort::CurrentOrNull()) {
    levels->LoadStartLevel();
  } else {
    engine::Log::Warning("GameManager: no level manager in the scene; no level is loaded");
  }
  // Set before Title(), so onTitle listeners already read startedUp() as true.
  _startedUp = true;
  Title();
  Brellow::BrellowSDK::CrossPromo().ShowInterstitial();
}

void GameManager::SetState(GameState pState) {
  state = pState;
  engine::Trace::Line("state").Str("state", GameStateName(pState)).Emit();
}

void GameManager::Raise(engine::GameEvent& pEvent, const char* pName) {
  // Traced before raising, so events that listeners raise in turn appear after the one that caused
  // them.
  engine::Trace::Line("event").Str("name", pName).Emit();
  pEvent.Raise();
}

void GameManager::Loading() {
  SetState(GameState::Loading);
  Raise(onLoading, "onLoading");
}

void GameManager::Title() {
  SetState(GameState::Title);
  Raise(onTitle, "onTitle");
}

void GameManager::Play() {
  SetState(GameState::InGame);
  Raise(onPlay, "onPlay");
}

void GameManager::Gameover() {
  SetState(GameState::Gameover);
  Raise(onGameover, "onGameover");
}

void GameManager::LevelComplete() {
  SetState(GameState::LevelComplete);
  Raise(onLevelComplete, "onLevelComplete");
}

void GameManager::Reset() {
  // The fade can outlast this object. The callback holds a Ref instead of a raw this, and does
  // nothing if the manager is gone by the time the screen is black.
  engine::Ref<GameManager> self(this);
  auto behindCover = [self] {
    if (GameManager* gm = self.Get()) gm->ResetBehindCover();
  };
  if (Screens* ui = Screens::CurrentOrNull()) {
    ui->FadeBlackScreen(behindCover);
  } else {
    // Without screens there is no cover to wait for.
    behindCover();
  }
}

void GameManager::ResetBehindCover() {
  if (_shouldShootInter) {
    if (auto* ads = BrellowTools::NiloManager::Advertisement::Instance())
      ads->ShowInterstitial("EndLevel", nullptr);
  }
  Raise(onReset, "onReset");
  Title();
}

void GameManager::ToggleMute() {
  _mute = !_mute;
  Saved().SetInt(MUTE, _mute ? 1 : 0);
  // Both flags are passed, because turning the sound back on must leave the music silent while
  // _muteMusic is set.
  MuteAll(_mute, _muteMusic);
}

void GameManager::ToggleMusic() {
  _muteMusic = !_muteMusic;
  Saved().SetInt(MUTE_MUSIC, _muteMusic ? 1 : 0);
  MuteAll(_mute, _muteMusic);
}

void GameManager::ToggleHaptics() {
  _haptics = !_haptics;
  // Nothing else needs updating: Vibrate reads _haptics on each call.
  Saved().SetInt(HAPTICS, _haptics ? 1 : 0);
}

void GameManager::Vibrate(platform::HapticType pHapticType) {
  if (!_haptics) return;
  if (platform::Haptics* haptics = platform::Haptics::CurrentOrNull()) haptics->Play(pHapticType);
}

void GameManager::PlaySound(std::string_view pId, float pVolume, float pPitch) {
  if (auto* audio = BrellowTools::AudioManager::AudioManager::Instance()) audio->Play(pId, pVolume, pPitch);
}
