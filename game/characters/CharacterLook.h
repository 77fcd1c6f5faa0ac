#pragma once
// A character look is a skinned mesh built from primitives, each part carried rigidly by one bone
// of the humanoid rig. Looks are data: assets/templates/Characters/Looks/NAME.json
//   {"parts": [{"bone": "Head", "shape": "sphere", "radius": 0.12, "position": [0, 0.1, 0],
//               "rotation": [0, 0, 0], "scale": [1, 1, 1], "color": "#f1c27d"}, ...]}
// Shapes: box (size), roundedBox (size, radius), sphere (radius), capsule (radius, height),
// cylinder (radius, height), cone (radius, height), torus (radius, tube). Parts are placed in their
// bone's frame, so the look fits the rig in any pose and every look fits every character.
#include <array>
#include <string_view>

#include "engine/render/Mesh.h"

/// The bones of the humanoid rig in hierarchy order: the order of the rag doll's bone list, of the
/// animated skeleton and of the skinned mesh renderer's bones.
inline constexpr std::array<std::string_view, 12> kHumanoidBones = {
    "Hips",       "Spine",     "Chest",      "Head",      "UpperArm_L", "LowerArm_L",
    "UpperArm_R", "LowerArm_R", "UpperLeg_L", "LowerLeg_L", "UpperLeg_R", "LowerLeg_R"};

/// The look mesh `pName`, built once and shared; nullptr (one log line naming the file) when the
/// look is missing or unreadable. A part naming an unknown bone or shape is skipped with a log line.
/// Main thread only.
engine::MeshPtr LoadCharacterLook(std::string_view pName);
/// Builds a look from JSON text (tests); nullptr and `pError` set when it is not a look.
engine::MeshPtr BuildCharacterLook(std::string_view pName, std::string_view pJson, std::string* pError = nullptr);
