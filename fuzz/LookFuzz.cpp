// Character looks (assets/templates/Characters/Looks/NAME.json): primitives carried by the bones of
// the humanoid rig, built into one skinned mesh.
#include "FuzzInput.h"
#include "game/characters/CharacterLook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const engine::MeshPtr mesh = BuildCharacterLook("Fuzz", fuzz::Text(data, size), &error);
  FUZZ_CHECK(mesh != nullptr || !error.empty());
  if (!mesh) return 0;
  FUZZ_CHECK(mesh->skin.size() == mesh->vertices.size());
  for (const uint32_t i : mesh->indices) FUZZ_CHECK(i < mesh->vertices.size());
  for (const auto& w : mesh->skin) FUZZ_CHECK(w.bones[0] < kHumanoidBones.size());
  return 0;
}
