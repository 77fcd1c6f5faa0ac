// Texture descriptions (assets/textures/NAME.json): the parameters of the procedural generators.
// A picture costs its size squared, so sizes above 32 pixels are brought down to 16 before it is
// made: every other field is read as written.
#include "FuzzInput.h"
#include "engine/render/RenderAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  if (doc.is_object() && doc.contains("size") && doc["size"].is_number() &&
      !(doc["size"].get<double>() <= 32)) {
    doc["size"] = 16;
  }
  const engine::TexturePtr texture = engine::RenderAssets::TextureFromJson("Fuzz", doc);
  FUZZ_CHECK(texture != nullptr);
  texture->pixels();  // the picture is made on first use
  return 0;
}
