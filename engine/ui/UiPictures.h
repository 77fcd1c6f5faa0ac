#pragma once
// The built-in UI pictures, drawn from signed distances: rounded panels, stars full and empty,
// padlock, coin, sound, music and haptics on/off, video camera, arrows, circles. White (tinted by the
// image colour) except the coin, which carries its own gold. A picture's alpha is not its coverage
// but its outline's signed distance (0.5 on the edge, kPictureFieldSpread texels from 0 to 1), so the
// UI shader draws its edge anti-aliased and sharp at any scale.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

/// Texels of distance from alpha 0 (outside) to alpha 1 (inside) in a picture's alpha.
inline constexpr float kPictureFieldSpread = 8.0f;

struct PictureDesc {
  std::string_view name;
  int width, height;
  Vec4 border;  ///< nine-slice border (left, bottom, right, top) in pixels
  std::function<Color(Vec2)> shade;
};

const std::vector<std::string_view>& BuiltInPictureNames();
/// The description of a built-in picture, or nullptr.
const PictureDesc* FindBuiltInPicture(std::string_view name);

}  // namespace engine
