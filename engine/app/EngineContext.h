#pragma once
// One run of the engine: every engine service, made in one place, installed as the current one for as
// long as the context lives, and the frame loop wired to them. The game, every test fixture and every
// benchmark make their engine the same way: by constructing an EngineContext.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/DisplaySize.h"
#include "engine/scene/SceneContext.h"

namespace engine {

class World;
class RoutineScheduler;
struct RenderSettings;
class Tweens;
class Input;
class UiSystem;
class PhysicsSystem;
class Strings;
class UiContext;

/// What a context is made with.
struct EngineOptions {
  /// Folder of the design data; empty keeps the current one (the game's own assets by default). The
  /// previous folder comes back when the context ends.
  std::string assetsRoot;
  /// Language of the visible texts (a table of `strings/`); English when empty or without a table.
  std::string language;
  /// Seed of the one shared random source.
  uint64_t seed = 1;
  /// Screen size in pixels, for input, the interface and cameras.
  Vec2 screenSize{540, 1170};
  /// A physics system stepped by the loop: with `physicsSettings`, or read from `config/physics.json`.
  bool physics = false;
  std::optional<PhysicsSettings> physicsSettings;
  /// A sound system updated by the loop (headless runs pass AudioOutput::Null).
  bool audio = false;
  AudioSettings audioSettings;
};

/// Owns the world, the physics system, tweens, routines, input, the interface, sound and the frame loop
/// of one run, and makes each the current one (World::Current(), PhysicsSystem::Current(),
/// Tweens::Current(), Input::Current(), UiSystem::Current(), AudioSystem::Current(), Strings::Current(),
/// DisplaySize::Current(), and through its UiContext Screen::Current(), UiAtlas::Current() and
/// FontLibrary::Current(), and through its SceneContext HandleTable::Current() and the asset caches) from
/// construction to destruction. Time starts at zero, the shared random source is seeded and nothing is
/// cached. At most one context lives at a time; destruction clears the world first (every destroy handler
/// runs while all services still exist), then stops routines and tweens and takes the services down in
/// reverse order. Main thread only.
class EngineContext : public Installed<EngineContext> {
 public:
  explicit EngineContext(const EngineOptions& options = {});
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  World& world() { return scene_->world(); }
  FrameLoop& loop() { return *loop_; }
  Tweens& tweens() { return *tweens_; }
  Input& input() { return *input_; }
  UiSystem& ui() { return *ui_; }
  /// The interface's state: the screen, the atlas and fonts, the back stack, the text focus.
  UiContext& uiContext() { return *uiContext_; }
  /// The visible texts of the run's language (also Strings::Current()).
  Strings& strings() { return *strings_; }
  /// Asserts that the context was made with physics.
  PhysicsSystem& physics();
  bool hasPhysics() const { return physics_ != nullptr; }
  /// Null when the context was made without sound.
  AudioSystem* audio() { return audio_.get(); }

  /// Sets the screen size for input, the interface (Screen) and cameras (DisplaySize): a resized
  /// window. The one place the size changes, so all three always agree.
  void SetScreenSize(Vec2 pixels);
  /// Work of the platform layer run once a frame after sound (haptics and the like), in the loop's
  /// sound slot; `draw` (windowed runs) is the loop's drawing slot.
  std::function<void(float unscaledSeconds)> platformUpdate;
  std::function<void()> draw;

  /// Runs one frame that lasted `seconds` (headless runs: exactly 1/60).
  void Frame(double seconds = 1.0 / 60.0);
  void Frames(int count, double seconds = 1.0 / 60.0);

 private:
  std::string previousAssetsRoot_;
  bool restoreAssetsRoot_ = false;
  std::unique_ptr<Strings> strings_;
  DisplaySize displaySize_;
  std::unique_ptr<UiContext> uiContext_;
  std::unique_ptr<SceneContext> scene_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<RenderSettings> renderSettings_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<FrameLoop> loop_;
};

}  // namespace engine
