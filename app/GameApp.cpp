#include "app/GameApp.h"

#include <fstream>
#include <sstream>

#include "app/GameGlue.h"
#include "app/ScriptRunner.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "platform/haptics/Haptics.h"

using namespace engine;

struct GameApp::State {
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<World> world;
  std::unique_ptr<FrameLoop> loop;
  Input input;
  UiSystem ui;
  Tweens tweens;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<platform::Haptics> haptics;
  std::unique_ptr<GameGlue> glue;
  std::unique_ptr<ScriptRunner> script;
  int logSink = 0;
};

GameApp::GameApp(CommandLine options) : options_(std::move(options)), s_(std::make_unique<State>()) {}

GameApp::~GameApp() {
  if (!s_) return;
  Routines::Clear();
  s_->glue.reset();
  if (s_->world) s_->world->Clear();
  s_->world.reset();
  s_->audio.reset();
  platform::Haptics::SetCurrent(nullptr);
  s_->haptics.reset();
  AudioSystem::SetCurrent(nullptr);
  s_->ui.Detach();
  UiSystem::SetCurrent(nullptr);
  Input::SetCurrent(nullptr);
  Tweens::SetInstance(nullptr);
  if (s_->logSink) Log::RemoveSink(s_->logSink);
  Trace::Close();
}

static std::string ValueJson(const StoreValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&v)) return Trace::Quote(*s);
  return "null";
}

int GameApp::Run() {
  State& s = *s_;
  Time::Reset();
  Random::Shared().Seed(options_.seed);
  if (!options_.assetsDir.empty()) Assets::SetRoot(options_.assetsDir);

  if (!options_.traceFile.empty() && !Trace::Open(options_.traceFile)) {
    Log::Error("cannot write the trace file '" + options_.traceFile + "'");
    return 1;
  }
  s.logSink = Log::AddSink([](LogLevel level, std::string_view text) {
    Trace::Line("log").Str("level", LogLevelName(level)).Str("text", text).Emit();
  });

  // The store: a fresh run keeps nothing; otherwise the save file of the data folder.
  if (options_.fresh) {
    s.store = std::make_unique<MemoryStore>();
  } else {
    const std::filesystem::path dir =
        options_.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options_.dataDir);
    s.store = OpenSaveStore(dir);
  }
  s.store->SetWriteListener([](const std::string& key, const StoreValue& value) {
    Trace::Line("store").Str("key", key).Raw("value", ValueJson(value)).Emit();
  });

  Input::SetCurrent(&s.input);
  const Vec2 size{static_cast<float>(options_.width), static_cast<float>(options_.height)};
  s.input.SetScreenSize(size);
  Screen::SetSize(size);
  UiSystem::SetCurrent(&s.ui);
  s.ui.Attach(s.input);
  Tweens::SetInstance(&s.tweens);
  AudioSettings audio;
  if (options_.headless) audio.output = AudioOutput::Null;
  s.audio = std::make_unique<AudioSystem>(audio);
  AudioSystem::SetCurrent(s.audio.get());
  s.haptics = std::make_unique<platform::Haptics>(!options_.headless);
  platform::Haptics::SetCurrent(s.haptics.get());

  s.world = std::make_unique<World>();
  World::SetCurrent(s.world.get());
  s.loop = std::make_unique<FrameLoop>(*s.world);
  auto& hooks = s.loop->hooks();
  hooks.input = [&s] { s.input.Dispatch(); };
  hooks.tweens = [&s](float scaled, float real) { s.tweens.Update(scaled, real); };
  hooks.audio = [&s] {
    SoundPlayer::UpdateAll(Time::unscaledDeltaTime);
    s.audio->Update(Time::unscaledDeltaTime);
    s.haptics->Update(Time::unscaledDeltaTime);
  };

  s.glue = std::make_unique<GameGlue>(*s.store, *s.loop, options_);
  if (!s.glue->Start()) return 1;

  if (!options_.scriptFile.empty()) {
    std::ifstream f(options_.scriptFile);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string err;
    auto steps = ParseScript(ss.str(), err);
    s.script = std::make_unique<ScriptRunner>(std::move(*steps), s.glue->ScriptResolvers());
  }

  const double frameSeconds = 1.0 / 60.0;
  int64_t frame = 0;
  int exitCode = 0;
  for (;;) {
    if (options_.frames >= 0 && frame >= options_.frames) break;
    if (!s.glue->PollWindow()) break;
    if (s.script) {
      s.script->Tick(static_cast<float>(frameSeconds));
      if (!s.script->error().empty()) {
        exitCode = 1;
        break;
      }
    }
    s.glue->BeforeFrame();
    s.loop->Frame(s.glue->FrameSeconds(frameSeconds));
    ++frame;
    s.glue->AfterFrame(frame);
    if (options_.bot && s.glue->BotFailed()) exitCode = 1;  // it gave up: the game made no progress
    // The bot ends the run once it has played its levels, whatever frame cap was given.
    if (options_.bot && s.glue->BotDone() && (!s.script || s.script->done())) break;
    if (options_.frames < 0) {
      const bool scriptDone = !s.script || s.script->done();
      const bool botDone = !options_.bot || s.glue->BotDone();
      if (options_.headless && scriptDone && botDone && (s.script || options_.bot)) break;
      if (options_.headless && !s.script && !options_.bot && frame >= 60) break;
    }
  }
  s.glue->Finish();
  return exitCode;
}
