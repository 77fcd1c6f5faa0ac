#pragma once
// An 8-bit RGBA picture in memory, rows from the top; PNG in and out through libpng.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// RGBA8 pixels, row 0 at the top. Plain data.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4 bytes

  Image() = default;
  Image(int w, int h, const Color& fill = Color::Clear());
  bool Empty() const { return width == 0 || height == 0; }
  /// The colour at (x, y), y from the top. Asserts on out-of-range coordinates.
  Color Get(int x, int y) const;
  void Set(int x, int y, const Color& c);
  /// Flips rows (GL reads pixels bottom row first).
  void FlipVertically();
};

/// Writes `image` as a PNG file; logs and returns false on failure (bad path, empty image).
bool WritePng(const std::string& path, const Image& image);
/// Reads a PNG file (any bit depth or colour type, converted to RGBA8); logs and returns an empty
/// image on failure.
Image ReadPng(const std::string& path);

}  // namespace engine
