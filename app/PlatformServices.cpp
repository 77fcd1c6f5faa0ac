#include "app/PlatformServices.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameGlue.h"
#include "app/Language.h"
#include "engine/app/EngineContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"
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
#include "services/PublisherServices.h"
#include "toolkit/AppVersion.h"
#include "toolkit/EasyRemoteConfig.h"

using namespace engine;

// The settings the remote configuration may replace, each once, with the values a remote file may
// give them.
static void RegisterRemoteSettings(BrellowTools::RemoteConfigs::EasyRemoteConfig& config, LevelAbTest& abTest,
                                   InterstitialPacing& pacing) {
  using BrellowTools::NiloManager::Advertisement;
  config.Register("Lvl_ABTEST", "", &abTest.value);
  config.Register("AdInterval", "", &pacing.adInterval, 0.0f, 3600.0f);
  config.Register("AdStartAtLvl", "", &pacing.adStartAtLvl, 0, 100000);
  config.Register("InterIngame", "", &pacing.interIngame);
  config.Register("InterEvery", "Minimal time before interstitial", &Advertisement::showAdsEvery, 0, 86400);
  config.Register("AutoAds", "Enable auto ads", &Advertisement::autoAdsEnable);
  config.Register("AutoAdsEvery", "Minimal afk time before an auto ads start", &Advertisement::autoAdsEvery,
                  1, 86400);
  config.Register("AutoAdsForce", "Force no sleep when auto ads are enabled",
                  &Advertisement::autoAdsForceNoSleep);
}

static std::string ValueJson(const StoreValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&v)) return Trace::Quote(*s);
  return "null";
}

PlatformServices::PlatformServices() = default;
PlatformServices::~PlatformServices() = default;

PlatformServices::TraceOutput::~TraceOutput() {
  if (logSink) Log::RemoveSink(logSink);
  Trace::Close();
}

std::optional<int> PlatformServices::Open(const CommandLine& options, RunInputs& inputs) {
  std::filesystem::path dataDir;
  if (const auto failed = OpenSave(options, dataDir)) return failed;
  OpenSdkFiles(dataDir);
  OpenEngine(options, inputs, dataDir);
  glue_ = std::make_unique<GameGlue>(*store_, *engine_, options);
  if (!glue_->Start()) return 1;
  return std::nullopt;
}

std::optional<int> PlatformServices::OpenSave(const CommandLine& options, std::filesystem::path& dataDir) {
  // One game per data folder, taken before anything is written anywhere: a second game says so and
  // leaves everything as it was.
  if (!options.fresh) {
    dataDir = options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    lock_ = std::make_unique<DataFolderLock>(dataDir);
    if (lock_->status() == DataFolderLock::Status::InUse) {
      const std::string who = lock_->holder() > 0 ? " (process " + std::to_string(lock_->holder()) + ")" : "";
      std::fprintf(stderr,
                   "rumpus: the save in %s is in use by another running game%s; close that game first\n",
                   dataDir.c_str(), who.c_str());
      return GameApp::kExitSaveInUse;
    }
  }
  // The store next, before the trace or anything else is written: a fresh run keeps nothing; otherwise
  // the save file of the data folder. What is logged meanwhile reaches the trace once that is open.
  std::vector<std::pair<LogLevel, std::string>> early;
  const int earlySink = Log::AddSink(
      [&early](LogLevel level, std::string_view text) { early.emplace_back(level, std::string(text)); });
  if (lock_ && lock_->status() == DataFolderLock::Status::NotHeld && !lock_->reason().empty()) {
    Log::Warning("the data folder " + dataDir.string() + " cannot be locked (" + lock_->reason() +
                 "): another game started on it would not be stopped");
  }
  if (options.fresh) {
    store_ = std::make_unique<MemoryStore>();
  } else {
    store_ = OpenSaveStore(dataDir);
    // Where files live in memory until synced (the browser), each durable step of the save is synced.
    if constexpr (host::kBrowser) store_->SetDurableListener(host::PersistFiles);
  }
  Log::RemoveSink(earlySink);
  if (!options.traceFile.empty() && !Trace::Open(options.traceFile)) {
    Log::Error("cannot write the trace file '" + options.traceFile + "'");
    return 1;
  }
  trace_.logSink = Log::AddSink([](LogLevel level, std::string_view text) {
    Trace::Line("log").Str("level", LogLevelName(level)).Str("text", text).Emit();
  });
  for (const auto& [level, text] : early)
    Trace::Line("log").Str("level", LogLevelName(level)).Str("text", text).Emit();
  return std::nullopt;
}

void PlatformServices::OpenSdkFiles(const std::filesystem::path& dataDir) {
  // The outside SDKs keep their own files in the same data folder (nothing in a fresh run).
  platform::AnalyticsSdkSettings analytics;
  analytics.dataDir = dataDir;
  analytics.build = BrellowTools::Core::Helpers::AppVersion::PlatformVersion();
  analytics_ = std::make_unique<platform::AnalyticsSdk>(analytics);
  platform::AnalyticsSdk::Install(*analytics_);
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
  crossPromo_ = std::make_unique<platform::NativeCrossPromo>(crossPromo);
  platform::NativeCrossPromo::Install(*crossPromo_);
  // The store's rating sheet keeps the dates it was shown beside the save (a fresh run: in memory).
  review_ =
      std::make_unique<platform::review::ReviewService>(platform::review::ReviewProfile::FromEnvironment(),
                                                        dataDir.empty() ? dataDir : dataDir / "review.json");
  platform::review::ReviewService::Install(*review_);
  store_->SetWriteListener([](const std::string& key, const StoreValue& value) {
    Trace::Line("store").Str("key", key).Raw("value", ValueJson(value)).Emit();
  });
}

void PlatformServices::OpenEngine(const CommandLine& options, RunInputs& inputs,
                                  const std::filesystem::path& dataDir) {
  // The engine of the run: the game's assets (or the folder given), the seed, the screen, physics
  // and sound (silent headless).
  EngineOptions engine;
  engine.assetsRoot = options.assetsDir;
  engine.language =
      ChooseLanguage(options.language, options.assetsDir.empty() ? Assets::Root() : options.assetsDir);
  engine.seed = options.seed;
  engine.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
  engine.physics = true;
  engine.audio = true;
  if (options.headless) engine.audioSettings.output = AudioOutput::Null;
  engine_ = std::make_unique<EngineContext>(engine);
  haptics_ = std::make_unique<platform::Haptics>(!options.headless);
  platform::Haptics::Install(*haptics_);
  // The simulated ad network of the run: the --ads profile, else the game's own.
  mediation_ = std::make_unique<platform::mediation::MediationSdk>(
      inputs.adProfile ? std::move(*inputs.adProfile) : platform::mediation::MediationSdk::GameProfile());
  platform::mediation::MediationSdk::Install(*mediation_);
  // The analytics SDK's remote configuration: the --remote file, else remote-config.json of the data
  // folder (none in a fresh run), fetched two seconds of game time after start.
  platform::remoteconfig::RemoteConfigSettings remote;
  if (!options.remoteFile.empty()) {
    remote.file = options.remoteFile;
  } else if (!dataDir.empty()) {
    remote.file = dataDir / "remote-config.json";
  }
  remote_ = std::make_unique<platform::remoteconfig::RemoteConfigSdk>(remote);
  platform::remoteconfig::RemoteConfigSdk::Install(*remote_);
  remoteConfig_ = std::make_unique<BrellowTools::RemoteConfigs::EasyRemoteConfig>();
  RegisterRemoteSettings(*remoteConfig_, abTest_, pacing_);
  if (remoteConfig_->initializeAtStart) remoteConfig_->Initialize(remote_.get());
  // The publisher services of the run, over the ad network and the game's configuration assets.
  publisher_ = std::make_unique<Brellow::PublisherServices>();
  engine_->platformUpdate = [this](float seconds) {
    haptics_->Update(seconds);
    remote_->Update(seconds);
    review_->Update(seconds);
    platform::mediation::MediationSdk::Current().Update(seconds);
  };
}
