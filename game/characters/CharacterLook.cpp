/*
 * Turns the JSON of a look into one skinned mesh and, separately, into the colours its roles can
 * be worn in. For the mesh, the cache passes the text to BuildCharacterLook, which merges the
 * parts one by one, and the result is registered with RenderAssets. The palettes are parsed by
 * ParseLookColourways and remembered per scene context. The two halves meet in the role index: it
 * selects a palette here and marks the vertices there.
 */
#include "game/characters/CharacterLook.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Batcher.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Assets.h"

namespace {

using engine::Vec3;
using nlohmann::json;

constexpr const char* kLookFolder = "templates/Characters/Looks";

// All or nothing: a missing key, a length other than 3 or a single non-number gives the whole
// fallback, so [1, "x", 2] never yields a half-read vector.
Vec3 ReadVec3(const json& j, const char* key, Vec3 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const json& v : *it) {
    if (!v.is_number()) return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// The string at `key` of an object; empty for anything else.
std::string ReadString(const json& j, const char* key) {
  if (!j.is_object()) return {};
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float ReadFloat(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Sizes that are absent take the defaults written here. For an unknown shape it returns false and
// leaves `out` untouched, which makes the caller skip the part.
bool MakePart(const std::string& shape, const json& p, engine::Mesh& out) {
  namespace prim = engine::primitives;
  if (shape == "box")
    out = prim::Box(ReadVec3(p, "size", Vec3(0.1f)));
  else if (shape == "roundedBox")
    out = prim::RoundedBox(ReadVec3(p, "size", Vec3(0.1f)), ReadFloat(p, "radius", 0.02f), 2);
  else if (shape == "sphere")
    out = prim::Sphere(ReadFloat(p, "radius", 0.05f), 12, 8);
  else if (shape == "capsule")
    out = prim::Capsule(ReadFloat(p, "radius", 0.05f), ReadFloat(p, "height", 0.2f), 12, 4);
  else if (shape == "cylinder")
    out = prim::Cylinder(ReadFloat(p, "radius", 0.05f), ReadFloat(p, "height", 0.1f), 12);
  else if (shape == "cone")
    out = prim::Cone(ReadFloat(p, "radius", 0.05f), ReadFloat(p, "height", 0.1f), 12);
  else if (shape == "torus")
    out = prim::Torus(ReadFloat(p, "radius", 0.1f), ReadFloat(p, "tube", 0.02f), 16, 6);
  else
    return false;
  return true;
}

// The result is the position in kHumanoidBones, so "Head" gives 3; the skin weights store this
// number, and reordering that list would attach parts to other bones.
int BoneIndex(std::string_view name) {
  for (size_t i = 0; i < kHumanoidBones.size(); ++i) {
    if (kHumanoidBones[i] == name) return static_cast<int>(i);
  }
  return -1;
}

engine::Color ParseHex(const json& j, engine::Color fallback) {
  if (!j.is_string()) return fallback;
  const std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return fallback;
  // Reads two digits at a time: in "#f1c27d", hex(1) reads f1, which is 241 / 255, about 0.945. A
  // pair such as "zz" makes stoi throw, and the catch below turns that into the fallback.
  auto hex = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
  try {
    return {hex(1), hex(3), hex(5), 1.0f};
  } catch (const std::exception&) {
    return fallback;
  }
}

int RoleIndex(std::string_view pRole) {
  for (size_t i = 0; i < kLookRoles.size(); ++i) {
    if (kLookRoles[i] == pRole) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int LookColourways::Count() const {
  int n = 1;
  // An empty palette counts as one choice, otherwise it would zero the product: sizes 3, 4, 0 and
  // 2 give 3 × 4 × 1 × 2 = 24.
  for (const auto& p : palettes) n *= std::max<int>(1, static_cast<int>(p.size()));
  return n;
}

std::string Colourway::Code() const {
  // One letter a role: sKin, Shirt, Trousers, Hair.
  constexpr char kLetters[] = {'k', 's', 't', 'h'};
  // Stops the build if a role is added without its letter, since the loop below reads kLetters
  // once per role.
  static_assert(std::size(kLetters) == kLookRoles.size());
  std::string out;
  for (size_t i = 0; i < index.size(); ++i) {
    if (i) out += ".";
    // to_string widens the byte to int, so index 2 is written as the digit 2 and not as a raw
    // character.
    out += kLetters[i] + std::to_string(index[i]);
  }
  return out;
}

// Unreadable text or a missing "colourways" object gives four empty palettes, and a role without a
// list leaves its own palette empty without affecting the others.
LookColourways ParseLookColourways(std::string_view pJson) {
  LookColourways out;
  json doc;
  if (!engine::ParseJsonObject(pJson, doc)) return out;
  auto it = doc.find("colourways");
  if (it == doc.end() || !it->is_object()) return out;
  for (size_t i = 0; i < kLookRoles.size(); ++i) {
    auto list = it->find(std::string(kLookRoles[i]));
    if (list == it->end() || !list->is_array()) continue;
    // At most 255 colours a role: an index is one byte.
    for (const json& c : *list) {
      if (out.palettes[i].size() >= 255) break;
      // A parsed colour has alpha 1, so the alpha test below filters out Clear, the sign of a
      // rejected string. Dropping it shifts the later colours down: if the second of three is bad,
      // the third gets index 1.
      const engine::Color colour = ParseHex(c, engine::Color::Clear());
      if (colour.a > 0) out.palettes[i].push_back(colour);
    }
  }
  return out;
}

// The colourways read so far, per scene context (by look name).
const engine::SceneSlot<std::map<std::string, LookColourways, std::less<>>> kColourways;

// A look that is missing or unreadable is stored as an empty set too, so it is not read again in
// this context. The returned reference survives later insertions because std::map does not move
// its nodes.
const LookColourways& LoadLookColourways(std::string_view pName) {
  auto& looks = kColourways.Current();
  if (auto it = looks.find(pName); it != looks.end()) return it->second;
  std::string text;
  const std::string path = engine::Assets::PathOf(kLookFolder, pName);
  LookColourways parsed;
  if (!path.empty() && engine::Assets::ReadText(path, text, nullptr)) parsed = ParseLookColourways(text);
  return looks.emplace(std::string(pName), std::move(parsed)).first->second;
}

// Fails as a whole only when the text does not parse or has no "parts" array; a bad part is logged
// and left out, so the mesh can come back with fewer parts or none.
engine::MeshPtr BuildCharacterLook(std::string_view pName, std::string_view pJson, std::string* pError) {
  json doc;
  std::string parseError;
  if (!engine::ParseJsonObject(pJson, doc, &parseError, "expected {\"parts\": [...]}")) {
    if (pError) *pError = parseError;
    return nullptr;
  }
  if (!doc.contains("parts") || !doc["parts"].is_array()) {
    if (pError) *pError = "expected {\"parts\": [...]}";
    return nullptr;
  }
  engine::Mesh mesh{std::string(pName)};
  for (const json& p : doc["parts"]) {
    const std::string shape = ReadString(p, "shape");
    const std::string bone = ReadString(p, "bone");
    // A part that is not a JSON object also ends up here with an empty bone name and index -1, so
    // it is skipped before p.contains and the other lookups.
    const int b = BoneIndex(bone);
    engine::Mesh part;
    if (b < 0 || !MakePart(shape, p, part)) {
      engine::Log::Error("character look '" + std::string(pName) + "': part with bone '" + bone +
                         "' and shape '" + shape + "' skipped (unknown bone or shape)");
      continue;
    }
    const engine::Mat4 t =
        engine::TRS(ReadVec3(p, "position", Vec3(0)), engine::Euler(ReadVec3(p, "rotation", Vec3(0))),
                    ReadVec3(p, "scale", Vec3(1)));
    // A part without a colour passes a null value, which ParseHex answers with white.
    engine::Color tint = ParseHex(p.contains("color") ? p["color"] : json(), engine::Color::White());
    // The role travels in the vertex alpha, replacing the 1 that ParseHex gave; a part without a
    // known role keeps that 1.
    if (const int role = RoleIndex(ReadString(p, "role")); role >= 0) {
      tint.a = static_cast<float>(engine::RoleAlpha(role)) / 255.0f;
    }
    engine::Mesh placed = engine::primitives::Merge({{&part, t, tint}});
    // Taken before the insertion, because the part's indices count from its own first vertex: with
    // 24 vertices already in the mesh, index 3 becomes 27.
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), placed.vertices.begin(), placed.vertices.end());
    for (uint32_t i : placed.indices) mesh.indices.push_back(base + i);
    engine::BoneWeights w;
    w.bones[0] = static_cast<uint8_t>(b);
    // One entry per added vertex keeps `skin` parallel to `vertices`. Just the first bone slot is
    // set; the rest of the entry keeps the BoneWeights defaults.
    mesh.skin.insert(mesh.skin.end(), placed.vertices.size(), w);
  }
  // Parts are modelled in their bone's frame, so the bind pose of every bone is the identity: a
  // vertex lands at its bone's world matrix times its own position, whatever the rig's rest pose.
  mesh.bindPoses.assign(kHumanoidBones.size(), engine::Mat4(1.0f));
  mesh.MarkChanged();
  return std::make_shared<const engine::Mesh>(std::move(mesh));
}

// A look is built once per scene context; the renderer knows it by the mesh's own name from then on.
const engine::AssetCache<engine::Mesh> kLooks(
    "character look", kLookFolder, [](std::string_view pLook, const std::string& pText, std::string* pError) {
      engine::MeshPtr mesh = BuildCharacterLook("Characters/Looks/" + std::string(pLook), pText, pError);
      // The mesh is registered under its full name, folder prefix included; a failed build
      // registers nothing.
      if (mesh) engine::RenderAssets::Add(mesh->name, mesh);
      return mesh;
    });

engine::MeshPtr LoadCharacterLook(std::string_view pName) {
  return kLooks.Get(pName);
}
