#pragma once
// The game's engine as the headless runner makes it, for the benchmarks that play levels in their
// own process: physics on, a store in memory, the components registered, the ad network and the
// publisher's services the game scene asks for.
#include "app/Registry.h"
#include "engine/app/EngineContext.h"
#include "engine/storage/MemoryStore.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "platform/mediation/MediationSdk.h"
#include "services/PublisherServices.h"

namespace bench {

struct HeadlessEngine {
  explicit HeadlessEngine(bool sleepSettled = false) : engine(InProcessGameOptions(sleepSettled)) {}
  // The ad network the game's scene asks for, made as the app makes it.
  platform::mediation::MediationSdk adNetwork{platform::mediation::MediationSdk::GameProfile()};
  platform::mediation::MediationSdk::Scope adNetworkScope{adNetwork};
  engine::MemoryStore store;
  Brellow::PublisherServices publisher;
  engine::EngineContext engine;
};

/// Runs `frames` headless frames of 1/60 s.
inline void RunFrames(engine::FrameLoop& loop, int frames) {
  for (int f = 0; f < frames; ++f) loop.Frame(1.0 / 60.0);
}

/// The level (1-based) with the most props, loading each in turn (30 frames apiece); `props` gets
/// its count.
inline int LargestLevel(LevelManager& lm, engine::FrameLoop& loop, size_t* props = nullptr) {
  size_t best = 0;
  int bestIndex = 1;
  const int levelCount = static_cast<int>(lm.levelDesign().levels()->size());
  for (int i = 1; i <= levelCount; ++i) {
    lm.ChangeLevelDebug(i);
    RunFrames(loop, 30);
    if (lm.loadedLevel() && lm.loadedLevel()->props().size() > best) {
      best = lm.loadedLevel()->props().size();
      bestIndex = i;
    }
  }
  if (props) *props = best;
  return bestIndex;
}

}  // namespace bench
