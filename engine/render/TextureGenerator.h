#pragma once
// Procedural room textures from the parameters of a texture asset (assets/textures/NAME.json).
//
// Every generator tiles seamlessly and is deterministic: the same parameters give the same pixels.
// Common fields: "type" (planks, tiles, carpet, wallpaper, plaster, brick, solid), "size" (pixels,
// a power of two from 16 to 1024, default 256), "seed" (integer, default 1). Colours are "#rrggbb"
// strings or [r, g, b] arrays of 0..1. Per-type fields and their defaults are listed in the .cpp.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

/// The picture the parameters describe. Unknown types and malformed fields log a message naming
/// `assetName` and fall back (unknown type: a magenta-and-black checker that is easy to spot).
/// O(size²).
Image GenerateTexture(const nlohmann::json& params, const std::string& assetName = "texture");

/// A picture being made, so the work can be spread over frames: the parameters are read (and any
/// fault logged, as GenerateTexture does) when the job is made; the pixels row by row as Advance is
/// given time. The same parameters give the same pixels however the work was split.
class TextureJob : public PictureMaker {
 public:
  using Shader = std::function<Color(float u, float v)>;
  TextureJob(const nlohmann::json& params, const std::string& assetName);
  /// Makes rows until `budgetSeconds` are spent (at least one row). True once the picture is whole.
  bool Advance(double budgetSeconds) override;
  /// The whole picture (made now if rows were left); once.
  Image Take() override;

 private:
  Shader shade_;
  Image image_;
  int row_ = 0;
};

/// Parses "#rrggbb" / "#rrggbbaa" or an [r, g, b(, a)] array; `fallback` (and a log line) otherwise.
Color ParseColor(const nlohmann::json& value, const Color& fallback);
/// Parses "#rrggbb" / "#rrggbbaa" text; `fallback` (and a log line) otherwise. Allocates nothing for a
/// good colour.
Color ParseColorText(std::string_view text, const Color& fallback);

}  // namespace engine
