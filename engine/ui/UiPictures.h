#pragma once
// The built-in UI pictures, drawn from signed distances with one pixel of anti-aliasing: rounded
// panels, stars full and empty, padlock, coin, sound on/off, haptics on/off, video camera, arrows,
// circles. White (tinted by the image colour) except the coin, which carries its own gold.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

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
