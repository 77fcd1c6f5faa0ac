#pragma once
// A picture on a rect node, tinted by its colour. Filled images show only part of the picture,
// `fillAmount` of it, growing horizontally, vertically or around the centre (a gauge, a cooldown).
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
inline constexpr std::string_view kImageTypeNames[] = {"Simple", "Sliced", "Filled"};
enum class FillMethod { Horizontal, Vertical, Radial360 };
inline constexpr std::string_view kFillMethodNames[] = {"Horizontal", "Vertical", "Radial360"};

/// Registered as "Image" in layouts.
class UiImage : public Graphic {
 public:
  /// A picture of the UI atlas by name ("panel", "star_full", ...); empty draws a plain colour.
  std::string picture;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int32_t fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  /// Keeps the picture's aspect inside the rect (icons on stretched nodes).
  bool preserveAspect = false;
  /// The layout's promise that nothing shows through this image where it lies on the screen (a
  /// plain colour, or a picture whose see-through edges are off the screen). Drawn at full opacity
  /// over the whole screen, it spares the renderer the 3D view behind it (a full-screen shop page).
  bool opaque = false;

  void Reflect(Reflector& r) override;
  float GetFillAmount() const { return fillAmount; }
  /// Clamped to 0..1 (tweens bind to this pair).
  void SetFillAmount(float value) { fillAmount = Clamp01(value); }
  const std::string& GetPicture() const { return picture; }
  void SetPicture(std::string name) { picture = std::move(name); }
  void Emit(UiDrawContext& ctx, const RectFrame& frame, const Color& color) override;
};

}  // namespace engine
