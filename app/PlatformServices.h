#pragma once
// What the platform gives one run, opened in order and closed in the reverse order of the members
// below (their declaration order is the teardown order, nothing is closed by hand): the data folder's
// lock (first in, last out: held while anything of the folder is open), the save store, the trace
// and the log lines that reach it, the store's rating sheet and haptics (which outlive the world),
// the engine context, the outside SDKs (analytics, remote configuration, ad network), the publisher
// services (whose ad views and mediation bridge go after the scene and before the ad network), the
// game's glue and the cross-promotion library (whose thread stops and whose screens go first, while the
// world is there). Each SDK is installed as it is made and uninstalls itself as it goes.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/RunInputs.h"
#include "game/flow/LevelAbTest.h"
#include "game/levels/InterstitialPacing.h"

namespace engine {
class DataFolderLock;
class EngineContext;
class KeyValueStore;
}  // namespace engine
namespace platform {
class AnalyticsSdk;
class Haptics;
class NativeCrossPromo;
namespace mediation {
class MediationSdk;
}
namespace remoteconfig {
class RemoteConfigSdk;
}
namespace review {
class ReviewService;
}
}  // namespace platform
namespace Brellow {
class PublisherServices;
}
namespace BrellowTools::RemoteConfigs {
class EasyRemoteConfig;
}
class GameGlue;

class PlatformServices {
 public:
  PlatformServices();
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  /// Opens everything for a run with `options` (already decided: headless, fresh...) and starts the
  /// game. Returns the exit code when the run cannot start (the data folder in use, the trace, the
  /// game scene); what was opened is closed by the destructor. `inputs`' ad profile is taken.
  std::optional<int> Open(const CommandLine& options, RunInputs& inputs);

  engine::EngineContext& engine() { return *engine_; }
  GameGlue& glue() { return *glue_; }

 private:
  /// The data folder's lock, the save store, the trace and its log lines (`dataDir` is empty for a
  /// fresh run); the exit code when the folder is in use or the trace cannot be written.
  std::optional<int> OpenSave(const CommandLine& options, std::filesystem::path& dataDir);
  /// The SDKs that keep files beside the save: analytics, cross-promotion, the rating sheet.
  void OpenSdkFiles(const std::filesystem::path& dataDir);
  /// The engine context, haptics, the ad network and the remote configuration.
  void OpenEngine(const CommandLine& options, RunInputs& inputs, const std::filesystem::path& dataDir);

  /// Closes the trace and takes its log sink out, once the services opened after it are gone.
  struct TraceOutput {
    int logSink = 0;
    ~TraceOutput();
  };

  std::unique_ptr<engine::DataFolderLock> lock_;
  std::unique_ptr<engine::KeyValueStore> store_;
  TraceOutput trace_;
  std::unique_ptr<platform::review::ReviewService> review_;
  std::unique_ptr<platform::Haptics> haptics_;
  std::unique_ptr<engine::EngineContext> engine_;
  std::unique_ptr<platform::AnalyticsSdk> analytics_;
  std::unique_ptr<platform::remoteconfig::RemoteConfigSdk> remote_;
  /// The level A/B flag and the level's interstitial pacing, installed for the whole run; the remote
  /// configuration writes them.
  LevelAbTest abTest_;
  LevelAbTest::Scope abTestInstalled_{abTest_};
  InterstitialPacing pacing_;
  InterstitialPacing::Scope pacingInstalled_{pacing_};
  std::unique_ptr<BrellowTools::RemoteConfigs::EasyRemoteConfig> remoteConfig_;
  std::unique_ptr<platform::mediation::MediationSdk> mediation_;
  std::unique_ptr<Brellow::PublisherServices> publisher_;
  std::unique_ptr<GameGlue> glue_;
  std::unique_ptr<platform::NativeCrossPromo> crossPromo_;
};
