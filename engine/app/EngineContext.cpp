/*
 * Builds the engine's services so that each finds the ones it needs, and connects them through the
 * frame loop's hooks. Each call to Frame hands control to the loop, whose hooks lead back into
 * input, physics, tweens, sound and drawing. The destructor sets its own order instead of leaving
 * it to the members' declaration order: world objects go first, while their handlers can still
 * reach the services.
 */
#include "engine/app/EngineContext.h"

#include <cassert>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EngineContext::EngineContext(const EngineOptions& options) {
  assert(!CurrentOrNull() && "one engine context at a time");
  Install(*this);
  if (!options.assetsRoot.empty()) {
    previousAssetsRoot_ = Assets::Root();
    // Tells the destructor to put a root back only when this context replaced one.
    restoreAssetsRoot_ = true;
    Assets::SetRoot(options.assetsRoot);
  }
  DisplaySize::Install(displaySize_);
  // Before the scene, so it is still there while the world's objects go (their disable handlers).
  uiContext_ = std::make_unique<UiContext>();
  scene_ = std::make_unique<SceneContext>(options.seed);
  routines_ = std::make_unique<RoutineScheduler>();
  RoutineScheduler::Install(*routines_);
  renderSettings_ = std::make_unique<RenderSettings>();
  RenderSettings::Install(*renderSettings_);

  strings_ =
      std::make_unique<Strings>(options.language.empty() ? Strings::kDefaultLanguage : options.language);
  Strings::Install(*strings_);
  tweens_ = std::make_unique<Tweens>();
  Tweens::Install(*tweens_);
  input_ = std::make_unique<Input>();
  Input::Install(*input_);
  ui_ = std::make_unique<UiSystem>();
  UiSystem::Install(*ui_);
  ui_->Attach(*input_);
  // Uses input_ and uiContext_, so it cannot move above their creation.
  SetScreenSize(options.screenSize);
  if (options.physics) {
    physics_ = options.physicsSettings ? std::make_unique<PhysicsSystem>(*options.physicsSettings)
                                       : std::make_unique<PhysicsSystem>();
    PhysicsSystem::Install(*physics_);
  }
  if (options.audio) {
    audio_ = std::make_unique<AudioSystem>(options.audioSettings);
    AudioSystem::Install(*audio_);
  }

  loop_ = std::make_unique<FrameLoop>(scene_->world());
  FrameLoop::Hooks& h = loop_->hooks();
  h.input = [this] { input_->Dispatch(); };
  // Without physics these three hooks stay unset.
  if (physics_) {
    h.physicsBeforeStep = [this] { physics_->SyncFromNodes(); };
    h.physicsStep = [this](float dt) { physics_->Step(dt); };
    h.physicsAfterStep = [this] { physics_->AfterStep(); };
  }
  h.tweens = [this](float scaled, float real) { tweens_->Update(scaled, real); };
  h.audio = [this] {
    // Sound is skipped when the context has none, but platformUpdate still runs. Both get unscaled
    // time, so a changed time scale does not affect them.
    if (audio_) {
      SoundPlayer::UpdateAll(Time::Current().unscaledDeltaTime);
      audio_->Update(Time::Current().unscaledDeltaTime);
    }
    if (platformUpdate) platformUpdate(Time::Current().unscaledDeltaTime);
  };
  h.draw = [this] {
    // Tested each frame, since draw is a public member that can be set after construction.
    if (draw) draw();
  };
}

EngineContext::~EngineContext() {
  // The world goes first, so every destroy handler still finds the services it leaves.
  scene_->world().Clear();
  routines_.reset();
  tweens_->KillAll();
  // The hooks capture this and call into the services, so the loop goes before input, tweens,
  // physics and sound are freed.
  loop_.reset();
  // Uninstalled while still alive, so that the current pointer does not outlast the object;
  // physics, the interface, input, tweens, texts and render settings follow the same pattern
  // below.
  if (audio_) AudioSystem::Uninstall(*audio_);
  audio_.reset();
  if (physics_) PhysicsSystem::Uninstall(*physics_);
  physics_.reset();
  // Undoes Attach while input_ still exists.
  ui_->Detach();
  UiSystem::Uninstall(*ui_);
  ui_.reset();
  Input::Uninstall(*input_);
  input_.reset();
  Tweens::Uninstall(*tweens_);
  tweens_.reset();
  Strings::Uninstall(*strings_);
  strings_.reset();
  RenderSettings::Uninstall(*renderSettings_);
  renderSettings_.reset();
  if (restoreAssetsRoot_) Assets::SetRoot(previousAssetsRoot_);
  scene_.reset();
  uiContext_.reset();
  DisplaySize::Uninstall(displaySize_);
  Uninstall(*this);
}

PhysicsSystem& EngineContext::physics() {
  assert(physics_ && "this engine context was made without physics");
  return *physics_;
}

void EngineContext::SetScreenSize(Vec2 pixels) {
  input_->SetScreenSize(pixels);
  Screen& screen = uiContext_->screen();
  screen.SetSize(pixels);
  // Takes the size Screen now reports rather than pixels, so cameras follow the interface.
  displaySize_.size = screen.size();
}

void EngineContext::Frame(double seconds) {
  loop_->Frame(seconds);
}

void EngineContext::Frames(int count, double seconds) {
  // A count of 0 or less runs nothing; Frames(60) at the default 1/60 s covers one second.
  for (int i = 0; i < count; ++i) loop_->Frame(seconds);
}

}  // namespace engine
