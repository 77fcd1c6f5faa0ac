#pragma once
// Meshes, materials and textures by asset name, loaded once and shared:
//   meshes     assets/meshes/NAME.json     {"parts": [{"shape": "roundedBox", "size": [1, 0.1, 1],
//              "radius": 0.05, "position": [..], "rotation": [euler degrees], "scale": [..],
//              "color": "#rrggbb", "segments": n, ...}]}; the built-in names Box, RoundedBox, Cylinder,
//              Cone, Sphere, Capsule, Torus and Plane are unit primitives that need no file
//   materials  assets/materials/NAME.json  {"shader": "Lit", "properties": {"_BaseColor": "#..",
//              "_MainTex": "textureName", "_Smoothness": 0.3}, "keywords": ["_EMISSION"]}
//   textures   assets/textures/NAME.json   the parameters of TextureGenerator, plus "wrap" ("repeat" or
//              "clamp") and "filter" ("smooth" or "nearest")
// Missing or malformed assets log one message naming the file and resolve to null (meshes,
// textures) or to a plain white Lit material. What is loaded is cached in the installed scene
// context (every call asserts that one is), so a new context starts with nothing made. Main thread
// only.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderAssets {
 public:
  static MeshPtr GetMesh(std::string_view name);
  static MaterialPtr GetMaterial(std::string_view name);
  static TexturePtr GetTexture(std::string_view name);

  /// Builds an asset from its parsed description, the way the getters do for a file, without caching
  /// it (tools, tests). Faults are logged naming `name`: a mesh or texture that cannot be made is
  /// null, a material falls back to plain white. Textures a material names are got by name.
  static MeshPtr MeshFromJson(std::string_view name, const nlohmann::json& doc);
  /// A mesh from the text of its file, read without building a document (what `GetMesh` does with the
  /// file): the same mesh and faults as `MeshFromJson` of the parsed text; a text that is not JSON
  /// logs "meshes/NAME.json: malformed JSON: ..." and gives null.
  static MeshPtr MeshFromText(std::string_view name, std::string_view text);
  static MaterialPtr MaterialFromJson(std::string_view name, const nlohmann::json& doc);
  static TexturePtr TextureFromJson(std::string_view name, const nlohmann::json& doc);

  /// Makes a mesh made at run time findable by name (so renderers that hold it can be copied and
  /// dumped); returns the name it resolves under (its own name, made unique when taken). The cache
  /// holds it weakly: it lives as long as its users.
  static std::string Register(const MeshPtr& mesh);
  /// Adds (or replaces) an asset under `name` (tests, generated content).
  static void Add(std::string_view name, MeshPtr mesh);
  static void Add(std::string_view name, MaterialPtr material);
  static void Add(std::string_view name, TexturePtr texture);
  /// The name `mesh` is known by, or empty.
  static std::string NameOf(const Mesh* mesh);
  /// Works for about `budgetSeconds` on the pictures of textures not made yet (every texture in
  /// assets/textures/, loaded by the first call, then any other pending one), so a window spreads
  /// that work over frames ahead of use rather than paying for it at a level load. With a renderer
  /// installed each one is also uploaded (Renderer::Preload) once made. Returns false once nothing
  /// is left to make.
  static bool MakeTexturesAhead(double budgetSeconds);
};

}  // namespace engine
