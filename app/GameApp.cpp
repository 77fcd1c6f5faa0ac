#include "app/GameApp.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "app/GameGlue.h"
#include "app/Language.h"
#include "app/ScriptRunner.h"
#include "app/StopSignals.h"
#include "engine/app/EngineContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"
#include "engine/core/WallClock.h"
#include "engine/render/Window.h"
#include "engine/scene/Assets.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelManager.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/crosspromo_native/NativeCrossPromo.h"
#include "platform/haptics/Haptics.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/remoteconfig/RemoteConfigSdk.h"
#include "platform/review/ReviewService.h"
#include "services/Advertisement.h"
#include "services/BrellowInternal.h"
#include "services/Register.h"
#include "toolkit/AppVersion.h"
#include "toolkit/EasyRemoteConfig.h"

using namespace engine;

struct GameApp::State {
  std::unique_ptr<DataFolderLock> lock;  // first in, last out: held while anything of the folder is open
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<EngineContext> engine;
  std::unique_ptr<platform::Haptics> haptics;
  std::unique_ptr<platform::review::ReviewService> review;
  std::unique_ptr<platform::AnalyticsSdk> analytics;
  std::unique_ptr<platform::NativeCrossPromo> crossPromo;
  std::unique_ptr<platform::mediation::MediationSdk> mediation;
  std::unique_ptr<platform::remoteconfig::RemoteConfigSdk> remote;
  std::unique_ptr<BrellowTools::RemoteConfigs::EasyRemoteConfig> remoteConfig;
  std::unique_ptr<GameGlue> glue;
  std::unique_ptr<ScriptRunner> script;
  int logSink = 0;
  bool demo = false;
  int64_t frame = 0;
  int exitCode = 0;
};

GameApp::GameApp(CommandLine options, RunInputs inputs)
    : options_(std::move(options)), inputs_(std::move(inputs)), s_(std::make_unique<State>()) {}

GameApp::~GameApp() {
  if (!s_) return;
  s_->crossPromo.reset();  // its thread stops and its screens go while the world is there
  s_->glue.reset();
  // The ad layers and their simulated SDK go while the world of their views is still there.
  Brellow::Internal::BrellowInternal::ResetAdvertisement();
  s_->mediation.reset();
  s_->remoteConfig.reset();
  s_->remote.reset();
  s_->analytics.reset();
  s_->engine.reset();
  s_->haptics.reset();
  s_->review.reset();
  if (s_->logSink) Log::RemoveSink(s_->logSink);
  Trace::Close();
}

// The static settings the remote configuration may replace, each once, with the values a remote
// file may give them.
static void RegisterRemoteSettings() {
  using BrellowTools::NiloManager::Advertisement;
  using BrellowTools::RemoteConfigs::EasyRemoteConfig;
  EasyRemoteConfig::ClearRegistrations();
  EasyRemoteConfig::Register("Lvl_ABTEST", "", GameManager::lvlAbTestField());
  EasyRemoteConfig::Register("AdInterval", "", &LevelManager::_adInterval, 0.0f, 3600.0f);
  EasyRemoteConfig::Register("AdStartAtLvl", "", &LevelManager::_adStartAtLvl, 0, 100000);
  EasyRemoteConfig::Register("InterIngame", "", &LevelManager::_interIngame);
  EasyRemoteConfig::Register("InterEvery", "Minimal time before interstitial", &Advertisement::showAdsEvery,
                             0, 86400);
  EasyRemoteConfig::Register("AutoAds", "Enable auto ads", &Advertisement::autoAdsEnable);
  EasyRemoteConfig::Register("AutoAdsEvery", "Minimal afk time before an auto ads start",
                             &Advertisement::autoAdsEvery, 1, 86400);
  EasyRemoteConfig::Register("AutoAdsForce", "Force no sleep when auto ads are enabled",
                             &Advertisement::autoAdsForceNoSleep);
}

static std::string ValueJson(const StoreValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&v)) return Trace::Quote(*s);
  return "null";
}

namespace {
/// A plain start (no script, bot or frame count) becomes the demo when there is no display.
bool PlainStart(const CommandLine& o) {
  return o.scriptFile.empty() && !o.bot && o.frames < 0;
}
constexpr int kDemoLevels = 3;
constexpr int64_t kDemoFrameCap = int64_t{60} * 60 * 15;
}  // namespace

int GameApp::Run() {
  if (const auto failed = Begin()) return *failed;
  while (Step()) {
  }
  return End();
}

std::optional<int> GameApp::Begin() {
  State& s = *s_;
  // Without a display the game does not run an invisible window: a plain start plays a short
  // demo headless (the bot, nothing saved), any other run goes on headless as asked.
  bool& demo = s.demo;
  if (!options_.headless) {
    std::string why;
    if (!Window::DisplayAvailable(&why)) {
      if (!options_.screenshotFile.empty() || !options_.recordFile.empty()) {
        Log::Error(std::string("no window could be opened for ") +
                   (options_.recordFile.empty() ? "--screenshot" : "--record") + ": no display: " + why);
        return 1;
      }
      demo = PlainStart(options_);
      if (demo) {
        std::printf(
            "rumpus: no display: %s; playing a short demo instead: the game plays %d levels by itself, "
            "nothing is saved\n",
            why.c_str(), kDemoLevels);
      } else {
        std::printf("rumpus: no display: %s; running headless\n", why.c_str());
      }
      std::fflush(stdout);
      options_.headless = true;
      if (demo) {
        options_.fresh = true;
        options_.bot = true;
        options_.levels = kDemoLevels;
        options_.frames = kDemoFrameCap;
      }
    }
  }
  // One game per data folder, taken before anything is written anywhere: a second game says so and
  // leaves everything as it was.
  std::filesystem::path dataDir;
  if (!options_.fresh) {
    dataDir = options_.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options_.dataDir);
    s.lock = std::make_unique<DataFolderLock>(dataDir);
    if (s.lock->status() == DataFolderLock::Status::InUse) {
      const std::string who =
          s.lock->holder() > 0 ? " (process " + std::to_string(s.lock->holder()) + ")" : "";
      std::fprintf(stderr,
                   "rumpus: the save in %s is in use by another running game%s; close that game first\n",
                   dataDir.c_str(), who.c_str());
      return kExitSaveInUse;
    }
  }
  // The store next, before the trace or anything else is written: a fresh run keeps nothing; otherwise
  // the save file of the data folder. What is logged meanwhile reaches the trace once that is open.
  std::vector<std::pair<LogLevel, std::string>> early;
  const int earlySink = Log::AddSink(
      [&early](LogLevel level, std::string_view text) { early.emplace_back(level, std::string(text)); });
  if (s.lock && s.lock->status() == DataFolderLock::Status::NotHeld && !s.lock->reason().empty()) {
    Log::Warning("the data folder " + dataDir.string() + " cannot be locked (" + s.lock->reason() +
                 "): another game started on it would not be stopped");
  }
  if (options_.fresh) {
    s.store = std::make_unique<MemoryStore>();
  } else {
    s.store = OpenSaveStore(dataDir);
    // Where files live in memory until synced (the browser), each durable step of the save is synced.
    if constexpr (host::kBrowser) s.store->SetDurableListener(host::PersistFiles);
  }
  Log::RemoveSink(earlySink);
  if (!options_.traceFile.empty() && !Trace::Open(options_.traceFile)) {
    Log::Error("cannot write the trace file '" + options_.traceFile + "'");
    return 1;
  }
  s.logSink = Log::AddSink([](LogLevel level, std::string_view text) {
    Trace::Line("log").Str("level", LogLevelName(level)).Str("text", text).Emit();
  });
  for (const auto& [level, text] : early)
    Trace::Line("log").Str("level", LogLevelName(level)).Str("text", text).Emit();
  // The outside SDKs keep their own files in the same data folder (nothing in a fresh run).
  platform::AnalyticsSdkSettings analytics;
  analytics.dataDir = dataDir;
  analytics.build = BrellowTools::Core::Helpers::AppVersion::PlatformVersion();
  s.analytics = std::make_unique<platform::AnalyticsSdk>(analytics);
  platform::AnalyticsSdk::Install(*s.analytics);
  platform::NativeCrossPromoSettings crossPromo;
  crossPromo.dataDir = dataDir;
  // Its own thread wherever threads can be started; in a browser page that cannot, its queue is run
  // by the main loop (the same answers at the same game times).
  crossPromo.ownThread = host::ThreadsAvailable();
  if constexpr (host::kBrowser) {
    Log::Info(crossPromo.ownThread
                  ? "cross-promotion library: on a thread of its own"
                  : "cross-promotion library: no threads on this page; its queue runs on the main loop");
  }
  s.crossPromo = std::make_unique<platform::NativeCrossPromo>(crossPromo);
  platform::NativeCrossPromo::Install(*s.crossPromo);
  // The store's rating sheet keeps the dates it was shown beside the save (a fresh run: in memory).
  s.review =
      std::make_unique<platform::review::ReviewService>(platform::review::ReviewProfile::FromEnvironment(),
                                                        dataDir.empty() ? dataDir : dataDir / "review.json");
  platform::review::ReviewService::Install(*s.review);
  s.store->SetWriteListener([](const std::string& key, const StoreValue& value) {
    Trace::Line("store").Str("key", key).Raw("value", ValueJson(value)).Emit();
  });

  // The engine of the run: the game's assets (or the folder given), the seed, the screen, physics
  // and sound (silent headless).
  EngineOptions engine;
  engine.assetsRoot = options_.assetsDir;
  engine.language =
      ChooseLanguage(options_.language, options_.assetsDir.empty() ? Assets::Root() : options_.assetsDir);
  engine.seed = options_.seed;
  engine.screenSize = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
  engine.physics = true;
  engine.audio = true;
  if (options_.headless) engine.audioSettings.output = AudioOutput::Null;
  s.engine = std::make_unique<EngineContext>(engine);
  s.haptics = std::make_unique<platform::Haptics>(!options_.headless);
  platform::Haptics::Install(*s.haptics);
  // The simulated ad network of the run. A run that must repeat (headless, the bot, a script, a
  // fixed number of frames or a recorded session) reads the wall clock through a clock that follows its own
  // time, so ad pacing and idle ads fall on the same frames in a window as headless.
  WallClock::followGameTime = options_.headless || options_.bot || !options_.scriptFile.empty() ||
                              options_.frames >= 0 || !options_.recordFile.empty();
  // The --ads profile, else the game's own.
  s.mediation = std::make_unique<platform::mediation::MediationSdk>(
      inputs_.adProfile ? std::move(*inputs_.adProfile) : platform::mediation::MediationSdk::GameProfile());
  platform::mediation::MediationSdk::Install(*s.mediation);
  // The analytics SDK's remote configuration: the --remote file, else remote-config.json of the data
  // folder (none in a fresh run), fetched two seconds of game time after start.
  platform::remoteconfig::RemoteConfigSettings remote;
  if (!options_.remoteFile.empty()) {
    remote.file = options_.remoteFile;
  } else if (!dataDir.empty()) {
    remote.file = dataDir / "remote-config.json";
  }
  s.remote = std::make_unique<platform::remoteconfig::RemoteConfigSdk>(remote);
  platform::remoteconfig::RemoteConfigSdk::Install(*s.remote);
  RegisterRemoteSettings();
  s.remoteConfig = std::make_unique<BrellowTools::RemoteConfigs::EasyRemoteConfig>();
  if (s.remoteConfig->initializeAtStart) s.remoteConfig->Initialize(s.remote.get());
  s.engine->platformUpdate = [&s](float seconds) {
    s.haptics->Update(seconds);
    s.remote->Update(seconds);
    s.review->Update(seconds);
    platform::mediation::MediationSdk::Current().Update(seconds);
  };

  s.glue = std::make_unique<GameGlue>(*s.store, *s.engine, options_);
  if (!s.glue->Start()) return 1;
  if (demo) s.glue->PrintLevelProgress();

  if (inputs_.script)
    s.script = std::make_unique<ScriptRunner>(std::move(*inputs_.script), s.glue->ScriptResolvers());

  return std::nullopt;
}

bool GameApp::Step() {
  State& s = *s_;
  constexpr double frameSeconds = 1.0 / 60.0;
  int64_t& frame = s.frame;
  int& exitCode = s.exitCode;
  // Whether the run ends after the frame just run; the frame is then the last one shown.
  auto ends = [&] {
    if (StopSignal() != 0) return true;
    if (!Trace::failure().empty()) {
      exitCode = 1;  // the run was asked for its trace: it does not go on without one
      return true;
    }
    if (s.glue->GameCannotGoOn()) {
      exitCode = 1;
      return true;
    }
    if (options_.bot && s.glue->BotFailed()) {
      exitCode = 1;  // the bot gave up: the game made no progress
      return true;
    }
    if (options_.frames >= 0 && frame >= options_.frames) return true;
    const bool scriptDone = !s.script || s.script->done();
    // The bot ends the run once it has played its levels, whatever frame cap was given.
    if (options_.bot && s.glue->BotDone() && scriptDone) return true;
    if (options_.frames < 0 && options_.headless) {
      if (s.script && scriptDone && !options_.bot) return true;
      if (!s.script && !options_.bot && frame >= 60) return true;
    }
    return false;
  };
  if (!s.glue->PollWindow()) return false;
  if (s.script) {
    s.script->Tick(static_cast<float>(frameSeconds));
    if (!s.script->error().empty()) {
      exitCode = 1;
      return false;
    }
  }
  s.glue->BeforeFrame();
  s.engine->Frame(s.glue->FrameSeconds(frameSeconds));
  ++frame;
  if (afterFrame) afterFrame(frame);
  const bool last = ends();
  s.glue->AfterFrame(frame, last);
  return !last;
}

int GameApp::End() {
  State& s = *s_;
  int exitCode = s.exitCode;
  if (const int signal = StopSignal()) {
    Log::Warning(std::string("stopped by ") + StopSignalName(signal) + " after frame " +
                 std::to_string(s.frame));
    exitCode = 128 + signal;
  }
  if (!s.glue->Finish() && exitCode == 0) exitCode = 1;
  if (!Trace::failure().empty()) {
    std::fprintf(stderr, "rumpus: the trace file '%s' cannot be written: %s\n", options_.traceFile.c_str(),
                 Trace::failure().c_str());
    if (exitCode == 0) exitCode = 1;
  }
  host::PersistFiles();  // the analytics and the libraries' files written since the last save
  if (s.demo) {
    std::printf(
        "rumpus: to play in a window, start rumpus (or make run) where there is a display: a desktop "
        "session, or DISPLAY set to a running X server\n");
  }
  return exitCode;
}
