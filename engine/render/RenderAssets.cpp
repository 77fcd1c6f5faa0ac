/*
 * Turns asset names into shared meshes, materials and textures. A getter looks in the current
 * scene context's caches first, then reads the JSON description, builds the asset through the
 * matching FromJson function or the mesh loader, and stores the result. Materials fetch their
 * textures through the same getters, so one texture serves them all. Texture pixels are left for
 * later, and MakeTexturesAhead works through them in time slices.
 */
#include "engine/render/RenderAssets.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureGenerator.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneSlot.h"

namespace engine {
namespace {

using json = nlohmann::json;

// What one scene context has made of the design data (a new context starts with none).
struct Caches {
  // std::less<> lets find() take a string_view without building a std::string. A null mesh or
  // texture may be stored too: it records a failed load, so the file is not tried again on each
  // request.
  std::map<std::string, MeshPtr, std::less<>> meshes;
  // Weak, so that registering a mesh does not keep it alive. An expired entry stays in the map
  // until its name is reused.
  std::map<std::string, std::weak_ptr<const Mesh>, std::less<>> runtimeMeshes;
  std::map<std::string, MaterialPtr, std::less<>> materials;
  std::map<std::string, TexturePtr, std::less<>> textures;
  std::vector<std::string> texturesToMake;  // asset names MakeTexturesAhead has yet to load
  bool listedTextures = false;
  int runtimeCounter = 0;
};
const SceneSlot<Caches> kCaches;
// Looks the caches up anew on each call, so the result belongs to the context current at that
// moment and should not be kept beyond it.
Caches& C() {
  return kCaches.Current();
}

TexturePtr LoadTexture(std::string_view name) {
  std::string error;
  auto doc = Assets::LoadJson("textures", name, &error);
  if (!doc) {
    Log::Error("texture '" + std::string(name) + "': " + error);
    return nullptr;
  }
  return RenderAssets::TextureFromJson(name, *doc);
}

// The string at `key` of an object, or `fallback` (with a warning when the field is not a string).
std::string ReadName(const json& doc, const char* key, const char* fallback, std::string_view asset) {
  // A missing field is normal and gives the fallback silently. find() on a value that is not an
  // object also returns end().
  auto it = doc.find(key);
  if (it == doc.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  Log::Warning("'" + std::string(asset) + "': field '" + key + "' must be a string; using \"" + fallback +
               "\"");
  return fallback;
}

TexturePtr TextureFromDoc(std::string_view name, const json& doc) {
  // The picture is made on first use: a headless run never draws it, a window makes it ahead.
  auto t = std::make_shared<Texture>(std::string(name), std::make_unique<TextureJob>(doc, std::string(name)));
  if (doc.is_object()) {
    // "repeat" is a pattern count for wallpapers; the wrap mode has its own field.
    t->repeat = ReadName(doc, "wrap", "repeat", name) != "clamp";
    t->smooth = ReadName(doc, "filter", "smooth", name) != "nearest";
  }
  return t;
}

// Null here means that the file could not be read; GetMaterial then supplies the plain material. A
// file that reads but holds unusable data already gets its fallback in MaterialFromJson.
MaterialPtr LoadMaterial(std::string_view name) {
  std::string error;
  auto doc = Assets::LoadJson("materials", name, &error);
  if (!doc) {
    Log::Error("material '" + std::string(name) + "': " + error + "; using plain white");
    return nullptr;
  }
  return RenderAssets::MaterialFromJson(name, *doc);
}

MaterialPtr MaterialFromDoc(std::string_view name, const json& doc) {
  if (!doc.is_object()) {
    Log::Error("material '" + std::string(name) + "': expected a JSON object; using plain white");
    return nullptr;
  }
  auto m = std::make_shared<Material>(ReadName(doc, "shader", "Lit", name), std::string(name));
  if (doc.contains("properties") && doc["properties"].is_object()) {
    for (const auto& [key, v] : doc["properties"].items()) {
      // The JSON type decides the kind of property: 0.3 is a float, [1, 0, 0] or "#ff0000" a
      // colour, and "bricks" the name of a texture. The "#" test has to come before the plain
      // string case, or colours would be looked up as texture files.
      if (v.is_number()) {
        m->SetFloat(key, v.get<float>());
      } else if (v.is_array() || (v.is_string() && v.get<std::string>().starts_with("#"))) {
        m->SetColor(key, ParseColor(v, Color::White()));
      } else if (v.is_string()) {
        m->SetTexture(key, RenderAssets::GetTexture(v.get<std::string>()));
      } else {
        Log::Warning("material '" + std::string(name) + "': property '" + key + "' has an unusable value");
      }
    }
  }
  if (doc.contains("keywords") && doc["keywords"].is_array()) {
    for (const json& k : doc["keywords"]) {
      if (k.is_string()) m->EnableKeyword(k.get<std::string>());
    }
  }
  return m;
}

}  // namespace

// Bad data must not stop the game: a field of the wrong type logs and the asset falls back.
template <typename F>
auto Guarded(const char* kind, std::string_view name, F load) -> decltype(load()) {
  // Catches only the JSON library's exceptions; others pass through. `return {}` gives a null
  // pointer for the asset types used here.
  try {
    return load();
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string(kind) + " '" + std::string(name) + "': " + e.what());
    return {};
  }
}

MeshPtr RenderAssets::MeshFromJson(std::string_view name, const nlohmann::json& doc) {
  return Guarded("mesh", name, [&] { return mesh_files::MeshFromDoc(name, doc); });
}

MaterialPtr RenderAssets::MaterialFromJson(std::string_view name, const nlohmann::json& doc) {
  MaterialPtr m = Guarded("material", name, [&] { return MaterialFromDoc(name, doc); });
  return m ? m : std::make_shared<const Material>("Lit", std::string(name));
}

TexturePtr RenderAssets::TextureFromJson(std::string_view name, const nlohmann::json& doc) {
  return Guarded("texture", name, [&] { return TextureFromDoc(name, doc); });
}

MeshPtr RenderAssets::GetMesh(std::string_view name) {
  if (name.empty()) return nullptr;
  Caches& c = C();
  if (auto it = c.meshes.find(name); it != c.meshes.end()) return it->second;
  // Loaded and added meshes win over run-time ones of the same name. If the run-time mesh has
  // expired, the search goes on to the loader, as for a name never seen.
  if (auto it = c.runtimeMeshes.find(name); it != c.runtimeMeshes.end()) {
    if (MeshPtr m = it->second.lock()) return m;
  }
  MeshPtr m = mesh_files::LoadMesh(name);
  c.meshes.emplace(std::string(name), m);
  return m;
}

MaterialPtr RenderAssets::GetMaterial(std::string_view name) {
  if (name.empty()) return nullptr;
  Caches& c = C();
  if (auto it = c.materials.find(name); it != c.materials.end()) return it->second;
  MaterialPtr m = LoadMaterial(name);
  // The fallback is cached like a loaded material, so the fault is logged once and later calls
  // share the same object.
  if (!m) m = std::make_shared<const Material>("Lit", std::string(name));
  c.materials.emplace(std::string(name), m);
  return m;
}

TexturePtr RenderAssets::GetTexture(std::string_view name) {
  if (name.empty()) return nullptr;
  Caches& c = C();
  if (auto it = c.textures.find(name); it != c.textures.end()) return it->second;
  TexturePtr t = LoadTexture(name);
  c.textures.emplace(std::string(name), t);
  return t;
}

std::string RenderAssets::NameOf(const Mesh* mesh) {
  if (mesh == nullptr) return {};
  // A linear search by address over both maps. Expired entries lock to null and cannot match,
  // because `mesh` is not null here.
  for (const auto& [n, m] : C().meshes) {
    if (m.get() == mesh) return n;
  }
  for (const auto& [n, w] : C().runtimeMeshes) {
    if (w.lock().get() == mesh) return n;
  }
  return {};
}

std::string RenderAssets::Register(const MeshPtr& mesh) {
  if (!mesh) return {};
  // Registering the same mesh again returns its existing name instead of adding a second one.
  if (std::string known = NameOf(mesh.get()); !known.empty()) return known;
  Caches& c = C();
  std::string name = mesh->name.empty() ? "mesh" : mesh->name;
  auto taken = [&](const std::string& n) {
    // A strong entry blocks its name even when it holds null; a run-time name is free again once
    // its mesh has expired.
    if (c.meshes.count(n)) return true;
    auto it = c.runtimeMeshes.find(n);
    return it != c.runtimeMeshes.end() && !it->second.expired();
  };
  if (taken(name)) {
    // The counter is shared by all names and never goes back. If "Merged" is in use the next one
    // becomes "Merged#1", and a later clash on "Box" then yields "Box#2". When the loop ends, the
    // counter holds the number that was free.
    while (taken(name + "#" + std::to_string(++c.runtimeCounter))) {
    }
    name += "#" + std::to_string(c.runtimeCounter);
  }
  c.runtimeMeshes[name] = mesh;
  return name;
}

void RenderAssets::Add(std::string_view name, MeshPtr mesh) {
  // Replaces the cache entry only; whoever already holds the earlier mesh keeps it.
  C().meshes[std::string(name)] = std::move(mesh);
}
void RenderAssets::Add(std::string_view name, MaterialPtr m) {
  C().materials[std::string(name)] = std::move(m);
}
void RenderAssets::Add(std::string_view name, TexturePtr t) {
  C().textures[std::string(name)] = std::move(t);
}

bool RenderAssets::MakeTexturesAhead(double budgetSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Caches& c = C();
  if (!c.listedTextures) {
    // Set before the scan, so the folder is listed once per context even if it is missing. With
    // the error code a missing folder gives an empty range instead of an exception.
    c.listedTextures = true;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Assets::Root() + "/textures", ec)) {
      if (e.path().extension() == ".json") c.texturesToMake.push_back(e.path().stem().string());
    }
    std::sort(c.texturesToMake.begin(), c.texturesToMake.end(), std::greater<>());  // taken from the back
  }
  auto left = [&] { return budgetSeconds - std::chrono::duration<double>(Clock::now() - start).count(); };
  // Loading the next one (its description read, faults logged) is cheap; its pixels are not.
  while (!c.texturesToMake.empty()) {
    // Names already cached are skipped. The entry is popped only afterwards, because GetTexture
    // receives a view into that very string.
    if (c.textures.find(c.texturesToMake.back()) == c.textures.end()) GetTexture(c.texturesToMake.back());
    c.texturesToMake.pop_back();
  }
  // With a renderer, each picture goes to the GPU as soon as it is whole, within the same budget.
  Renderer* renderer = Renderer::CurrentOrNull();
  for (const auto& [name, t] : c.textures) {
    if (!t || !t->pending()) continue;
    // False means that the budget ran out partway, so the caller has to come back for the rest.
    if (!t->MakePixels(left())) return true;
    if (renderer) renderer->Preload(*t);
    // Returns true even if this was the last picture; the next call then finds nothing pending and
    // returns false.
    if (left() <= 0) return true;
  }
  return false;
}

}  // namespace engine
