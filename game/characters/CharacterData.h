#pragma once
#include <string>

#include "engine/render/Mesh.h"
#include "game/characters/CharacterTypes.h"

namespace engine {
class Reflector;
}

/// One roster entry: a kind, the skinned mesh that gives it its look, and whether it can only be
/// unlocked by watching rewarded videos. A plain value, copied, never shared.
struct CharacterData {
  CharacterTypes characterType = CharacterTypes::Normal;
  /// The look: a skinned mesh built from the look asset `look` (none for an empty entry).
  engine::MeshPtr mesh;
  bool unlockWithRewarded = false;
  /// The look asset ("look" in data, under templates/Characters/Looks/); the mesh is built from it.
  std::string look;

  void Reflect(engine::Reflector& r);
};
