/*
 * Holds a colour as four floats with component-wise arithmetic. Results are not clamped, so sums
 * and scaled colours can leave 0..1, and the operators treat alpha like the other components.
 */
#pragma once
#include <cstdint>

namespace engine {

/// Linear RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  /// From 8-bit sRGB-style hex 0xRRGGBB (alpha 1).
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    // Each byte is only divided by 255, with no gamma curve: 0xFF8000 gives about (1, 0.502, 0).
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  static Color Lerp(const Color& a, const Color& b, float t);
  Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
};

}  // namespace engine
