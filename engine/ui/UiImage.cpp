/*
 * Draws a picture, or a plain colour when none is found, in one of several shapes. Emit looks up
 * the atlas region, reports opaque cover, fits the aspect ratio, and then takes the first branch
 * that applies: nine slices, a radial or straight fill, or one whole quad. A sliced image whose
 * picture has no border ends at the whole quad.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDraw.h"

namespace engine {

void UiImage::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("picture", picture);
  r.Enum("imageType", type, kImageTypeNames);
  r.Enum("fillMethod", fillMethod, kFillMethodNames);
  r.Field("fillOrigin", fillOrigin);
  r.Field("fillAmount", fillAmount);
  r.Field("fillClockwise", fillClockwise);
  r.Field("preserveAspect", preserveAspect);
  r.Field("opaque", opaque);
}

namespace {

// The point where a ray from the centre at `degrees` (0 = right, counter-clockwise) leaves the
// rect, as 0..1 coordinates.
Vec2 EdgePoint(float degrees) {
  const Vec2 d(std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad));
  // Stretches the direction until its larger part reaches 0.5: 0 degrees gives (1, 0.5) and 45
  // degrees gives (1, 1). Sine and cosine are never both zero, so the division holds.
  const float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2(0.5f) + d * k;
}

// Half a turn counter-clockwise from origin 0 starts at 270 degrees, passes the corners at 315 and
// 45, and ends at the top edge: three triangles that cover the right half.
void EmitRadial(UiDrawContext& ctx, const RectFrame& f, const UiRect& r, const AtlasRegion& reg, float amount,
                int origin, bool clockwise, const Color& c) {
  const float start =
      270.0f + 90.0f * static_cast<float>(((origin % 4) + 4) % 4);  // bottom, right, top, left
  const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
  // A fan from the centre through the rect's edge, with a vertex at every corner it passes.
  std::vector<Vec2> pts{EdgePoint(start)};
  const float dir = clockwise ? -1.0f : 1.0f;
  std::vector<std::pair<float, Vec2>> stops;
  for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // How far along the sweep the corner lies. Adding 720 keeps the dividend positive, since fmod
    // would otherwise return a negative remainder.
    const float rel = std::fmod((a - start) * dir + 720.0f, 360.0f);
    if (rel > 0 && rel < std::fabs(sweep)) stops.push_back({rel, EdgePoint(a)});
  }
  // The corners were tested by absolute angle, but the fan needs them in sweep order: from 270
  // degrees, 315 comes before 45.
  std::sort(stops.begin(), stops.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& s : stops) pts.push_back(s.second);
  pts.push_back(EdgePoint(start + sweep));
  const Vec2 centre(0.5f);
  auto local = [&](Vec2 t) { return Vec2(r.x + t.x * r.width, r.y + t.y * r.height); };
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // The last corner is repeated, so the quad's second triangle has no area and one triangle
    // shows.
    const Vec2 tri[4] = {local(centre), local(pts[i]), local(pts[i + 1]), local(pts[i + 1])};
    const Vec2 uv[4] = {ctx.atlas().Uv(reg, centre), ctx.atlas().Uv(reg, pts[i]),
                        ctx.atlas().Uv(reg, pts[i + 1]), ctx.atlas().Uv(reg, pts[i + 1])};
    ctx.Quad(f, tri, uv, c);
  }
}

}  // namespace

void UiImage::Emit(UiDrawContext& ctx, const RectFrame& f, const Color& c) {
  const AtlasRegion* found = picture.empty() ? nullptr : ctx.atlas().Picture(picture);
  const AtlasRegion& reg = found ? *found : ctx.atlas().White();
  UiRect r = f.rect;
  // Reported just for shapes that fill the whole rect: an aspect fit can leave bars, and a fill
  // can stop short.
  if (opaque && c.a >= 1.0f && (type == ImageType::Simple || type == ImageType::Sliced) && !preserveAspect)
    ctx.Opaque(f, r);
  if (preserveAspect && found && reg.width > 0 && reg.height > 0 && r.width > 0 && r.height > 0) {
    const float aspect = static_cast<float>(reg.width) / static_cast<float>(reg.height);
    // A 64 by 32 picture (aspect 2) in a 100 by 100 rect takes the other branch: it becomes 100 by
    // 50, moved up by 25.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  if (type == ImageType::Sliced && found && reg.border != Vec4(0)) {
    // Borders keep their size in canvas units (one picture pixel each), shrunk if the rect is small.
    float l = reg.border.x, b = reg.border.y, rt = reg.border.z, t = reg.border.w;
    // Borders of 20 and 20 in a rect 30 wide scale by 0.75 to 15 each, leaving a middle of no
    // width. The small floor avoids dividing by zero when an axis has no border.
    const float kx = std::min(1.0f, r.width / std::max(1e-6f, l + rt)),
                ky = std::min(1.0f, r.height / std::max(1e-6f, b + t));
    const float xs[4] = {r.x, r.x + l * kx, r.x + r.width - rt * kx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b * ky, r.y + r.height - t * ky, r.y + r.height};
    // The texture cuts ignore that shrinking, so a small rect shows the whole border art scaled
    // down, not cropped.
    const float us[4] = {0, l / reg.width, 1 - rt / reg.width, 1};
    const float vs[4] = {0, b / reg.height, 1 - t / reg.height, 1};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        ctx.Rect(f, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, reg, {us[i], vs[j]},
                 {us[i + 1], vs[j + 1]}, c);
      }
    }
    return;
  }
  if (type == ImageType::Filled) {
    const float a = Clamp01(fillAmount);
    if (a <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
      if (a >= 1)
        ctx.Rect(f, r, reg, {0, 0}, {1, 1}, c);
      else
        EmitRadial(ctx, f, r, reg, a, fillOrigin, fillClockwise, c);
      return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vec2 t0(0), t1(1);
    if (fillOrigin == 1)
      t0[axis] = 1 - a;
    else
      t1[axis] = a;
    // The same 0..1 range cuts both rect and texture, so the picture is uncovered, not squeezed: a
    // horizontal fill of 0.25 with origin 1 shows its right quarter, from 0.75 to 1.
    const UiRect part{r.x + t0.x * r.width, r.y + t0.y * r.height, (t1.x - t0.x) * r.width,
                      (t1.y - t0.y) * r.height};
    ctx.Rect(f, part, reg, t0, t1, c);
    return;
  }
  ctx.Rect(f, r, reg, {0, 0}, {1, 1}, c);
}

}  // namespace engine
