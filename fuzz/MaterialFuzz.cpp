// Material descriptions (assets/materials/NAME.json): a shader, named properties and keywords.
#include "FuzzInput.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input in a fresh scene context: the textures it names are cached there and go with it.
  engine::SceneContext context;
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  FUZZ_CHECK(engine::RenderAssets::MaterialFromJson("Fuzz", doc) != nullptr);
  return 0;
}
