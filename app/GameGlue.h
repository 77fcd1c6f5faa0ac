#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

namespace engine {
class EngineContext;
class KeyValueStore;
}  // namespace engine

/// The game-specific half of a run: component registration, the window and the renderer drawing the
/// engine's frames, the game scene, the script's resolvers, the bot and the final trace line. GameApp
/// owns the engine context (the engine-wide half).
class GameGlue {
 public:
  GameGlue(engine::KeyValueStore& store, engine::EngineContext& engine, const CommandLine& options);
  ~GameGlue();
  /// Registers everything and loads the game scene; false (after logging) when it cannot start.
  bool Start();
  /// Window events; false when the window was closed. Always true headless.
  bool PollWindow();
  /// Length of the coming frame: exactly `headlessSeconds` headless, the real time in a window.
  double FrameSeconds(double headlessSeconds);
  void BeforeFrame();
  /// After frame `framesRun` was drawn: takes the screenshot when this is its frame, or when the
  /// run ends here (`lastFrame`) before reaching it; then shows the frame.
  void AfterFrame(int64_t framesRun, bool lastFrame);
  bool BotDone() const;
  /// True when the game cannot go on: not one level of its list can be loaded (logged already).
  bool GameCannotGoOn() const;
  /// From now on, one line on stdout for each completed level (the demo shown without a display).
  void PrintLevelProgress();
  /// True when the bot gave up because the game made no progress (the run then fails).
  bool BotFailed() const;
  ScriptRunner::Resolvers ScriptResolvers();
  /// Writes the final trace line (state, level, coins, the whole store) and, when the run ended
  /// between frames before the screenshot's frame, the screenshot of the last frame. False when
  /// the screenshot could not be written.
  bool Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
