#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

namespace engine {
class FrameLoop;
class KeyValueStore;
}  // namespace engine

/// The game-specific half of a run: component registration, the physics world and the renderer
/// plugged into the frame loop, the game scene, the script's resolvers, the bot and the final
/// trace line. GameApp owns the engine-wide half.
class GameGlue {
 public:
  GameGlue(engine::KeyValueStore& store, engine::FrameLoop& loop, const CommandLine& options);
  ~GameGlue();
  /// Registers everything and loads the game scene; false (after logging) when it cannot start.
  bool Start();
  /// Window events; false when the window was closed. Always true headless.
  bool PollWindow();
  /// Length of the coming frame: exactly `headlessSeconds` headless, the real time in a window.
  double FrameSeconds(double headlessSeconds);
  void BeforeFrame();
  void AfterFrame(int64_t framesRun);
  bool BotDone() const;
  /// True when the bot gave up because the game made no progress (the run then fails).
  bool BotFailed() const;
  ScriptRunner::Resolvers ScriptResolvers();
  /// Writes the final trace line (state, level, coins, the whole store) and the screenshot.
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
