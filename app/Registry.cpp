/*
 * Brings the game up on an engine world that already exists, takes it down again, and reports its
 * final state. Starting registers the component types, hands over the save store, creates the
 * singletons and only then loads the scene, since each step relies on the ones before it. The
 * store is kept as a plain pointer from start to shutdown, so it must outlive that span. Helpers
 * beside this measure objects by their renderers and prepare engine options for runs inside
 * another process.
 */
#include "app/Registry.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Register.h"
#include "engine/render/MeshRendererBase.h"
#include "engine/render/Register.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Register.h"
#include "game/characters/Register.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/Register.h"
#include "game/flow/Saved.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Register.h"
#include "game/targets/Register.h"
#include "game/throwing/Player.h"
#include "game/throwing/Register.h"
#include "platform/review/Register.h"
#include "services/BrellowSDK.h"
#include "services/Register.h"
#include "toolkit/Register.h"
#include "toolkit/Singleton.h"
#include "toolkit/SingletonAutoInitialize.h"
#include "toolkit/SingletonDataAsset.h"
#include "ui/Register.h"
#include "ui/ScreenLayout.h"
#include "ui/UIManager.h"

using namespace engine;

EngineOptions InProcessGameOptions(bool sleepSettled) {
  // This switches console logging off for the whole process, and nothing here turns it back on.
  Log::SetConsoleEnabled(false);
  EngineOptions options;
  options.physics = true;
  if (sleepSettled) {
    // The defaults are loaded first so that only sleepSettled differs from them; otherwise
    // physicsSettings stays unset.
    options.physicsSettings = PhysicsSettings::LoadDefault();
    options.physicsSettings->sleepSettled = true;
  }
  return options;
}

// Each library registers its own component types and bindable operations through its Register.h.
void RegisterAllComponents() {
  RegisterPhysics();
  RegisterRender();
  RegisterAudio();
  RegisterAnim();
  RegisterUi();
  BrellowTools::RegisterToolkit();
  Brellow::RegisterServices();
  RegisterFlow();
  RegisterLevels();
  RegisterThrowing();
  RegisterTargets();
  RegisterCharacters();
  RegisterScreens();
  platform::review::RegisterReview();
}

// Returns false at the first failure without undoing earlier steps: the saved store stays set
// until ShutdownGame clears it.
bool StartGame(KeyValueStore& store) {
  RegisterAllComponents();
  SetSaved(&store);
  // The toolkit's auto-created singletons exist before the first scene loads.
  BrellowTools::SingletonAutoInitializeBase::CreateAll();
  BrellowTools::SingletonDataAssetBase::LoadAll();
  // The publisher services' start-up hook, once per app start.
  Brellow::SDKSetup::SetupSDK();
  // The loaders have logged what is wrong; these lines say that the game stops because of it.
  World& world = World::Current();
  if (!world.LoadScene("Game", false)) {
    Log::Error("the game cannot start: its scene 'Game' did not load");
    return false;
  }
  // The layouts can only be checked once the scene has loaded, and a single one that failed stops
  // the start.
  for (const ScreenLayout* screens : world.FindAll<ScreenLayout>()) {
    if (!screens->loaded()) {
      Log::Error("the game cannot start: its interface layout '" + screens->layout + "' did not load");
      return false;
    }
  }
  return true;
}

void ShutdownGame() {
  // The quit notification goes out while the store is still set; clearing it first would leave
  // quit handlers without a save.
  BrellowTools::NotifyApplicationQuit();
  SetSaved(nullptr);
}

Bounds ObjectBounds(const SceneObject& object) {
  // One buffer for every call (main thread): the bot measures props every frame it aims.
  static std::vector<MeshRendererBase*> renderers;
  // Clearing drops the previous call's pointers but keeps the capacity, so repeated calls rarely
  // allocate.
  renderers.clear();
  object.GetComponentsInChildren<MeshRendererBase>(renderers);
  // With no renderers below the object this stays empty, which ObjectCentre tests for before it
  // falls back to the node's position.
  Bounds all;
  for (auto* r : renderers) all.Encapsulate(r->worldBounds());
  return all;
}

Vec3 ObjectCentre(const SceneObject& object) {
  const Bounds all = ObjectBounds(object);
  return all.Empty() ? object.node().position() : all.Center();
}

void WriteFinalTrace(const KeyValueStore& store) {
  std::string entries = "{";
  bool first = true;
  for (const auto& e : store.Entries()) {
    // The comma goes before every entry except the first: 5 under "a" and a value of neither type
    // under "b" give {"a":5,"b":null}, and an empty store gives {}.
    if (!first) entries += ",";
    first = false;
    entries += Trace::Quote(e.key) + ":";
    if (const auto* i = std::get_if<int32_t>(&e.value))
      entries += std::to_string(*i);
    else if (const auto* s = std::get_if<std::string>(&e.value))
      entries += Trace::Quote(*s);
    else
      entries += "null";
  }
  entries += "}";
  auto line = Trace::Line("final");
  if (GameManager* gm = GameManager::instance())
    line.Str("state", GameStateName(gm->state));
  else
    line.Null("state");
  if (LevelManager* lm = LevelManager::instance()) {
    line.Int("level", lm->level()).Int("eventLevel", lm->eventLevel()).Int("coins", lm->coins);
  } else {
    // Without a level manager the same keys are written as null, so the final line keeps its
    // shape.
    line.Null("level").Null("eventLevel").Null("coins");
  }
  line.Raw("store", entries).Emit();
}
