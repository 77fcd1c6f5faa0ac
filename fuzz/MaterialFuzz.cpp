// Material descriptions (assets/materials/NAME.json): a shader, named properties and keywords.
#include "FuzzInput.h"
#include "engine/render/RenderAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int runs = 0;
  // Textures the input names are cached by name; start afresh now and then.
  if (++runs % 2000 == 0) engine::RenderAssets::Clear();
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  FUZZ_CHECK(engine::RenderAssets::MaterialFromJson("Fuzz", doc) != nullptr);
  return 0;
}
