// Mesh descriptions (assets/meshes/NAME.json): parts made of primitives, merged into one mesh.
#include "FuzzInput.h"
#include "engine/render/RenderAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The file's text read straight into parts, and its document: the same mesh either way.
  const engine::MeshPtr read = engine::RenderAssets::MeshFromText("Fuzz", fuzz::Text(data, size));
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  const engine::MeshPtr mesh = engine::RenderAssets::MeshFromJson("Fuzz", doc);
  FUZZ_CHECK((read == nullptr) == (mesh == nullptr));
  if (!mesh) return 0;
  FUZZ_CHECK(read->vertices.size() == mesh->vertices.size() && read->indices == mesh->indices);
  FUZZ_CHECK(mesh->indices.size() % 3 == 0);
  for (const uint32_t i : mesh->indices) FUZZ_CHECK(i < mesh->vertices.size());
  return 0;
}
