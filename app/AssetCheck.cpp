#include "app/AssetCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Registry.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundDesc.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UiContext.h"
#include "game/characters/CharacterLook.h"
#include "game/levels/Level.h"
#include "game/levels/LevelDesign.h"
#include "game/targets/Breakable.h"
#include "services/Configuration.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// One kind of asset: its folder, how it is named in the summary, and how one file is checked.
/// A check returns the errors it found; warnings and errors logged while it runs count too.
struct Kind {
  const char* folder;
  const char* singular;
  const char* plural;
  // Takes the path relative to the folder, without .json; an empty result means the check itself
  // has nothing to report.
  std::function<std::string(const std::string& name)> check;
  const char* except = "";  ///< a sub-folder holding another kind
};

/// A check for a loader that reports only through the log.
std::function<std::string(const std::string&)> LogsOnly(void (*load)(const std::string&)) {
  return [load](const std::string& name) {
    load(name);
    return std::string();
  };
}

/// Asset names of the .json files under ROOT/folder (sub-folders included), sorted.
std::vector<std::string> Names(const fs::path& root, const char* folder, std::string_view except) {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path base = root / folder;
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::string name = fs::relative(it->path(), base, ec).replace_extension().generic_string();
    if (!except.empty() && name.starts_with(except) && name.size() > except.size() &&
        name[except.size()] == '/')
      continue;
    out.push_back(std::move(name));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadAll(const std::string& path) {
  std::string text, error;
  Assets::ReadText(path, text, &error);
  return text;
}

/// The heaviest body a scene or template may hold, in kg (a piano is 300; our heaviest throwable 80).
constexpr double kMaxMass = 10000;

/// Every RigidBody mass written in a scene or template file: positive, finite, sensible. Walks the
/// file's own text (objects, template instances' overrides, children), naming the object path.
void CheckMasses(const nlohmann::json& o, const std::string& path, std::string& errors) {
  if (!o.is_object()) return;
  const std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                           : o.contains("template") && o["template"].is_string()
                               ? o["template"].get<std::string>()
                               : "?";
  const std::string here = path.empty() ? name : path + "/" + name;
  if (const auto c = o.find("components"); c != o.end() && c->is_array()) {
    for (const auto& component : *c) {
      if (!component.is_object() || component.value("type", "") != "RigidBody" || !component.contains("mass"))
        continue;
      const auto& mass = component["mass"];
      if (!mass.is_number()) continue;  // the loader reports the type
      const double m = mass.get<double>();
      if (!(std::isfinite(m) && m > 0 && m <= kMaxMass)) {
        errors += here + ":RigidBody.mass: " + mass.dump() +
                  " is not a mass a body can have (a number above 0, at most " +
                  std::to_string(static_cast<int>(kMaxMass)) + " kg)\n";
      }
    }
  }
  if (const auto children = o.find("children"); children != o.end() && children->is_array()) {
    for (const auto& child : *children) CheckMasses(child, here, errors);
  }
}

std::string CheckMassesOf(const std::string& folder, const std::string& name) {
  std::string errors;
  const auto doc = Assets::LoadJson(folder, name);
  if (!doc) return errors;  // reported by the loader
  if (doc->is_object() && doc->contains("objects") && (*doc)["objects"].is_array()) {
    for (const auto& o : (*doc)["objects"]) CheckMasses(o, "", errors);
  } else {
    CheckMasses(*doc, "", errors);
  }
  return errors;
}

/// What a level needs to be won: a share of its props to break in (0, 100] percent, and at least one
/// active Breakable prop with positive, finite hit points and a positive, finite scale. `file` names
/// the level template.
std::string CheckLevelCanBeWon(const SceneObject& level, const std::string& file) {
  std::string errors;
  const Level* l = level.GetComponent<Level>();
  if (!(std::isfinite(l->breakPercentage) && l->breakPercentage > 0 && l->breakPercentage <= 100)) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(l->breakPercentage));
    errors += file + ": " + level.name() + ":Level.breakPercentage: " + value +
              " is not a share of the props to break (a percentage above 0, at most 100)\n";
  }
  int props = 0, breakable = 0, scaleZero = 0, badHitpoints = 0;
  std::function<void(const SceneObject&, Vec3)> walk = [&](const SceneObject& o, Vec3 scale) {
    if (!o.activeSelf()) return;
    scale *= o.node().localScale();
    std::vector<Breakable*> found;
    o.GetComponents(found);
    for (const Breakable* b : found) {
      ++props;
      const bool scaled = std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z) &&
                          scale.x * scale.y * scale.z != 0;
      const bool hp = std::isfinite(b->hitpoints) && b->hitpoints > 0;
      scaleZero += scaled ? 0 : 1;
      badHitpoints += hp ? 0 : 1;
      breakable += scaled && hp ? 1 : 0;
    }
    for (const Node* child : o.node().children()) walk(child->object(), scale);
  };
  walk(level, Vec3(1));
  if (props == 0) {
    errors += file + ": " + level.name() +
              ": no props: a level needs at least one active object with a Breakable\n";
  } else if (breakable == 0) {
    errors += file + ": " + level.name() + ": no prop can be broken (" + std::to_string(props) +
              " props: " + std::to_string(scaleZero) + " at scale 0 or not finite, " +
              std::to_string(badHitpoints) + " with Breakable.hitpoints not above 0 or not finite)\n";
  }
  return errors;
}

/// A level list: the lists the game reads, each entry a level template that loads with a Level and
/// can be won. The lists the game plays (shortLevels, longLevels: the start picks one) hold a level.
std::string CheckLevelDesign(World& world, const std::string& name) {
  if (!LevelDesign::Load(name)) return {};  // logged, naming the file
  std::string errors;
  auto doc = Assets::LoadJson("levels", name);
  static const std::set<std::string> kLists = {"shortLevels", "longLevels", "bonusLevels"};
  for (const char* played : {"shortLevels", "longLevels"}) {
    if (!doc->contains(played) || (*doc)[played].empty()) {
      errors += std::string(played) +
                ": no levels (the game plays this list or the other one, and needs a level in each)\n";
    }
  }
  for (const auto& [key, value] : doc->items()) {
    if (!kLists.count(key)) {
      errors += key + ": unknown field (the lists are shortLevels, longLevels and bonusLevels)\n";
      continue;
    }
    for (size_t i = 0; i < value.size(); ++i) {
      const std::string entry = value[i].get<std::string>();
      const std::string where = key + "[" + std::to_string(i) + "]: level '" + entry + "'";
      if (!Assets::Exists("templates", entry)) {
        errors += where + ": no such template (templates/" + entry + ".json)\n";
      } else if (const SceneObject* proto = world.LoadTemplate(entry);
                 proto && !proto->GetComponent<Level>()) {
        errors += where + ": the template has no Level component\n";
      }
      // A template that exists but does not load, or a level that cannot be won, is reported under
      // its own file.
    }
  }
  return errors;
}

/// What the game needs to start: its scene and its level list. Returns the errors, each naming the file.
std::string CheckGameStarts(const fs::path& root) {
  std::string errors;
  std::error_code ec;
  if (!fs::is_directory(root / "scenes", ec)) {
    errors += "scenes/: no such folder: the game starts in its scene scenes/Game.json\n";
  } else if (!Assets::Exists("scenes", "Game")) {
    errors += "scenes/Game.json: no such file: the game starts in this scene\n";
  }
  if (!Assets::Exists("levels", "LevelDesign")) {
    errors += "levels/LevelDesign.json: no such file: the game plays the levels this list names\n";
  }
  return errors;
}

/// A string table: it parses, its name is a language code, and it has the same keys as the English
/// table (a key one table lacks would show English, or nothing, to some players).
std::string CheckStringTable(const std::string& name) {
  if (!Strings::IsLanguageCode(name))
    return "the name is not a language code (2 to 8 letters, such as en or zh)";
  StringTable table, english;
  std::string error;
  if (!ParseStringTable(ReadAll(Assets::PathOf("strings", name)), table, error)) return error;
  if (name == Strings::kDefaultLanguage) return {};
  const std::string en(Strings::kDefaultLanguage);
  if (!ParseStringTable(ReadAll(Assets::PathOf("strings", en)), english, error)) {
    return "cannot be compared with strings/" + en + ".json: " + error;
  }
  std::string errors;
  for (const auto& [key, text] : english) {
    if (!table.count(key)) errors += key + ": missing (strings/" + en + ".json has it)\n";
  }
  for (const auto& [key, text] : table) {
    if (!english.count(key)) errors += key + ": not in strings/" + en + ".json (English has every key)\n";
  }
  return errors;
}

}  // namespace

int CheckAssets(const std::string& dir) {
  if (!dir.empty()) Assets::SetRoot(dir);
  const fs::path root = Assets::Root();
  UiContext ui;  // the layouts' screen, atlas, fonts and operations; before the scene, which goes first
  RegisterAllComponents();
  SceneContext scene;
  World& world = scene.world();
  world.SetErrorLinesShown(0);
  // Layout texts name keys of the English table; its own faults are reported under its file below.
  std::optional<Strings> strings;
  if (Strings::HasTable(Strings::kDefaultLanguage)) {
    LogCapture quiet;
    strings.emplace();
  }
  std::optional<Strings::Scope> stringsScope;
  if (strings) stringsScope.emplace(*strings);

  // In dependency order, so that an asset other assets use is reported under its own file first
  // (the caches then remember its failure quietly).
  const std::vector<Kind> kinds = {
      {"strings", "string table", "string tables", CheckStringTable},
      {"config", "configuration", "configurations",
       [&](const std::string& name) -> std::string {
         if (name == "physics") {
           // Templates name layers: they are read against this folder's layer names.
           const PhysicsSettings settings = PhysicsSettings::LoadFile(Assets::PathOf("config", name));
           for (int i = 0; i < PhysicsLayers::kCount; ++i) Layers::SetName(i, settings.layers.Name(i));
           return {};
         }
         std::string error;
         auto doc = Assets::LoadJson("config", name, &error);
         if (doc && name == "BrellowSettings")
           Brellow::Internal::Configuration::GameInfos::FromJson(*doc, &error);
         if (doc && name == "BrellowConstants") {
           Brellow::Internal::Configuration::BrellowCustomConstants::FromJson(*doc, &error);
         }
         return error;
       }},
      {"textures", "texture", "textures", LogsOnly([](const std::string& n) {
         if (TexturePtr t = RenderAssets::GetTexture(n)) t->pixels();  // pictures are made on first use
       })},
      {"materials", "material", "materials",
       LogsOnly([](const std::string& n) { RenderAssets::GetMaterial(n); })},
      {"meshes", "mesh", "meshes", LogsOnly([](const std::string& n) { RenderAssets::GetMesh(n); })},
      {"sounds", "sound", "sounds",
       LogsOnly([](const std::string& n) { ParseSoundDesc(ReadAll(Assets::PathOf("sounds", n)), n); })},
      {"animations", "animation", "animations",
       LogsOnly([](const std::string& n) { AnimationClip::Load(n); })},
      {"animators", "animator", "animators",
       LogsOnly([](const std::string& n) { AnimatorController::Load(n); })},
      {"templates/Characters/Looks", "character look", "character looks",
       LogsOnly([](const std::string& n) { LoadCharacterLook(n); })},
      {"templates", "template", "templates",
       [&](const std::string& name) {
         std::string error;
         const SceneObject* proto = world.LoadTemplate(name, &error);
         if (!error.empty()) return error;
         error = CheckMassesOf("templates", name);
         if (proto && proto->GetComponent<Level>())
           error += CheckLevelCanBeWon(*proto, "templates/" + name + ".json");
         return error;
       },
       "Characters/Looks"},
      {"scenes", "scene", "scenes",
       [&](const std::string& name) {
         std::string error;
         world.CheckSceneText(ReadAll(Assets::PathOf("scenes", name)), "scenes/" + name + ".json", &error);
         return error.empty() ? CheckMassesOf("scenes", name) : error;
       }},
      {"layouts", "layout", "layouts",
       [&](const std::string& name) {
         std::string error;
         Layouts::Check(world, name, &error);
         return error;
       }},
      {"levels", "level list", "level lists",
       [&](const std::string& name) { return CheckLevelDesign(world, name); }},
  };

  Log::SetConsoleEnabled(false);
  int errors = 0, files = 0, badFiles = 0;
  std::string summary;
  for (const Kind& kind : kinds) {
    const std::vector<std::string> names = Names(root, kind.folder, kind.except);
    for (const std::string& name : names) {
      const std::string file = std::string(kind.folder) + "/" + name + ".json";
      std::string found;
      {
        LogCapture log;
        found = kind.check(name);
        for (const auto& line : log.lines()) {
          if (line.level >= LogLevel::Warning)
            found += (found.empty() || found.back() == '\n' ? "" : "\n") + line.text;
        }
      }
      ++files;
      int here = 0;
      size_t start = 0;
      while (start < found.size()) {
        size_t end = found.find('\n', start);
        if (end == std::string::npos) end = found.size();
        const std::string line = found.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        ++here;
        // Most loaders name the file themselves; the others get it in front.
        const bool named = line.rfind(file, 0) == 0;
        std::fprintf(stderr, "%s%s\n", named ? "" : (file + ": ").c_str(), line.c_str());
      }
      errors += here;
      badFiles += here > 0 ? 1 : 0;
    }
    if (!names.empty()) {
      summary += (summary.empty() ? "" : ", ") + std::to_string(names.size()) + " " +
                 (names.size() == 1 ? kind.singular : kind.plural);
    }
  }
  // What the game needs before any of these files: its scene and its level list.
  if (files > 0) {
    const std::string start = CheckGameStarts(root);
    for (size_t b = 0, e; b < start.size(); b = e + 1) {
      e = start.find('\n', b);
      std::fprintf(stderr, "%s\n", start.substr(b, e - b).c_str());
      ++errors;
    }
  }
  Log::SetConsoleEnabled(true);
  world.Clear();

  if (files == 0) {
    std::fprintf(stderr, "rumpus: no asset files in %s (the folders scenes/, templates/, ... hold them)\n",
                 root.string().c_str());
    return 1;
  }
  if (errors == 0) {
    std::printf("rumpus: no errors in %s: %s checked\n", root.string().c_str(), summary.c_str());
  } else {
    std::fprintf(stderr, "rumpus: %d error%s in %d of the %d asset files in %s\n", errors,
                 errors == 1 ? "" : "s", badFiles, files, root.string().c_str());
  }
  return errors;
}
