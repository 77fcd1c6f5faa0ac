// Scenes, templates and screen layouts: the text of one file, loaded as the game loads it. Text that
// names "objects" loads as a layout ({"objects": [...]}: its layout events checked, then built and
// woken as a scene), any other as a template (built, instantiated, dumped, and the dump loaded back).
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Serialize.h"
#include "engine/scene/World.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Register.h"
#include "engine/ui/UiContext.h"

using namespace engine;

namespace {

// The engine's components load here; the game's own types read as unknown (the objects around them
// still build).
void RegisterEngineTypes() {
  RegisterPhysics();
  RegisterRender();
  RegisterAudio();
  RegisterAnim();
}

// The game registers the operations its screens bind to: every name the layouts and templates use,
// found once.
std::vector<std::string> OperationNames() {
  std::vector<std::string> names;
  const std::regex operation(R"re("([A-Za-z_]\w*\.[A-Za-z_]\w*))re");
  std::error_code ec;
  for (const char* folder : {"/layouts", "/templates"}) {
    for (const auto& f : std::filesystem::recursive_directory_iterator(Assets::Root() + folder, ec)) {
      std::string text;
      if (!f.is_regular_file() || !Assets::ReadText(f.path().string(), text)) continue;
      for (std::sregex_iterator it(text.begin(), text.end(), operation), end; it != end; ++it)
        names.push_back((*it)[1].str());
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The interface gets the engine's operations and a no-op under every name of the game's, so the asset
// layouts load.
void RegisterOperations(const std::vector<std::string>& names) {
  RegisterUi();
  Bindings& bindings = Bindings::Current();
  for (const std::string& name : names) {
    if (!bindings.Has(name)) bindings.Register(name, [](const BindingCall&) {});  // the engine's stay
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One interface (screen, atlas, fonts, operations) for the whole fuzzing process, made here before
  // the first input: making it again for every input would cost several times what a short input
  // does. An input leaves nothing in it: its panels and its focus go with its world, and the atlas
  // only keeps the glyphs and pictures drawn.
  static UiContext ui;
  static const bool registered = (RegisterEngineTypes(), RegisterOperations(OperationNames()), true);
  (void)registered;
  const std::string_view text = fuzz::Text(data, size);
  // Each input in a fresh scene context: the meshes and materials it names are cached there.
  SceneContext context;
  World& world = context.world();
  std::string error;
  if (text.find("\"objects\"") != std::string_view::npos) {
    if (Scene* scene = Layouts::LoadFromText(world, "Fuzz", text, false, &error)) {
      FUZZ_CHECK(error.empty());
      for (Node* root : scene->roots) (void)DumpJson(root->object());
    }
  } else if (SceneObject* proto = world.LoadTemplateFromText("Fuzz", text, &error)) {
    SceneObject* copy = world.Instantiate(*proto);
    FUZZ_CHECK(copy != nullptr);
    // What a loaded template dumps is a template again.
    const std::string dump = DumpJson(*copy, -1);
    std::string again;
    if (!world.LoadTemplateFromText("FuzzDump", dump, &again)) {
      std::fprintf(stderr, "%s\n%s\n", dump.c_str(), again.c_str());
      fuzz::Fail("the dump of a loaded template loads again", __FILE__, __LINE__);
    }
  }
  world.Clear();
  return 0;
}
