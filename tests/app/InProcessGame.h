#pragma once
// The game in this test's own process: the engine as the headless runner makes it, a store in
// memory, the game scene and its layouts started; frames are exactly 1/60 s.
#include "app/Registry.h"
#include "engine/app/EngineContext.h"
#include "engine/storage/MemoryStore.h"
#include "platform/mediation/MediationSdk.h"
#include "services/PublisherServices.h"

struct InProcessGame {
  /// `sleepSettled`: settled bodies sleep (see PhysicsSettings).
  explicit InProcessGame(bool sleepSettled = false) : engine(InProcessGameOptions(sleepSettled)) {}
  platform::mediation::MediationSdk adNetwork{platform::mediation::MediationSdk::GameProfile()};
  platform::mediation::MediationSdk::Scope adNetworkScope{adNetwork};
  engine::MemoryStore store;
  Brellow::PublisherServices publisher;
  engine::EngineContext engine;
  bool started = StartGame(store);
  ~InProcessGame() { ShutdownGame(); }
  void Run(int frames) {
    for (int f = 0; f < frames; ++f) engine.loop().Frame(1.0 / 60.0);
  }
};
