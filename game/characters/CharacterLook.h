#pragma once
// A character look is a skinned mesh built from primitives, each part carried rigidly by one bone
// of the humanoid rig. Looks are data: assets/templates/Characters/Looks/NAME.json
//   {"parts": [{"bone": "Head", "shape": "sphere", "radius": 0.12, "position": [0, 0.1, 0],
//               "rotation": [0, 0, 0], "scale": [1, 1, 1], "color": "#f1c27d"}, ...]}
// A part may name its role ("skin", "shirt", "trousers", "hair"); the look's "colourways" give each
// role the colours it can be worn in: {"colourways": {"shirt": ["#3b7dd8", "#c0392b", ...], ...}}.
// The mesh marks the parts of each role (engine/render/Batcher.h), so one mesh is worn in every
// colourway and each character's renderer picks its own.
// Shapes: box (size), roundedBox (size, radius), sphere (radius), capsule (radius, height),
// cylinder (radius, height), cone (radius, height), torus (radius, tube). Parts are placed in their
// bone's frame, so the look fits the rig in any pose and every look fits every character.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

#include "engine/render/Mesh.h"

/// The bones of the humanoid rig in hierarchy order: the order of the rag doll's bone list, of the
/// animated skeleton and of the skinned mesh renderer's bones.
inline constexpr std::array<std::string_view, 12> kHumanoidBones = {
    "Hips",       "Spine",      "Chest",      "Head",       "UpperArm_L", "LowerArm_L",
    "UpperArm_R", "LowerArm_R", "UpperLeg_L", "LowerLeg_L", "UpperLeg_R", "LowerLeg_R"};

/// The roles a look's parts can wear colourways for, in the order of their marks.
inline constexpr std::array<std::string_view, 4> kLookRoles = {"skin", "shirt", "trousers", "hair"};

/// The colours each role of a look can be worn in (an empty list: the role keeps the look's colour).
struct LookColourways {
  std::array<std::vector<engine::Color>, kLookRoles.size()> palettes;
  /// How many different colourways: the product of the palettes' sizes (1 when there are none).
  int Count() const;
};

/// A colourway: one colour index per role (ignored for a role without a palette).
struct Colourway {
  std::array<uint8_t, kLookRoles.size()> index{};
  bool operator==(const Colourway&) const = default;
  /// "k2.s1.t4.h3" (skin, shirt, trousers, hair), for traces: the indices in role order.
  std::string Code() const;
};

/// The look `pName`'s colourways (read with the look, once); an empty set when it has none or is missing.
const LookColourways& LoadLookColourways(std::string_view pName);
/// Parses the colourways of a look's JSON text (tests).
LookColourways ParseLookColourways(std::string_view pJson);

/// The look mesh `pName`, built once and shared; nullptr (one log line naming the file) when the
/// look is missing or unreadable. A part naming an unknown bone or shape is skipped with a log line.
/// Main thread only.
engine::MeshPtr LoadCharacterLook(std::string_view pName);
/// Builds a look from JSON text (tests); nullptr and `pError` set when it is not a look.
engine::MeshPtr BuildCharacterLook(std::string_view pName, std::string_view pJson,
                                   std::string* pError = nullptr);
