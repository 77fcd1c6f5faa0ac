/*
 * Implements small stateless helpers for arithmetic, timers, random values, rotations, UI edges
 * and layer masks. Timers compare a caller's start time with the engine's current time on each
 * call, and the random helpers draw from the engine's shared source, so each call advances it for
 * other users too.
 */
#include "toolkit/Extensions/MathX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectNode.h"

namespace BrellowTools {

bool MathX::Inside(float value, float min, float max) {
  return min <= value && value <= max;
}

int MathX::EuclidianDivision(int p, int d, int& r) {
  const int q = p / d;
  // The remainder takes the sign of p: -7 divided by 2 gives q = -3 and r = -1.
  r = p - q * d;
  return q;
}

int MathX::PGCD(int A, int B) {
  do {
    // Ordering the pair each round lets the arguments come in either order: 12 and 18 become 12
    // and 6, then 6 and 0, giving 6.
    const int a = std::max(A, B);
    A = std::min(A, B);
    B = a % A;
  } while (B != 0);
  return A;
}

float MathX::Remap(float value, float iMin, float iMax, float fMin, float fMax) {
  // An empty input range would divide by zero, so it maps to fMin. A reversed one works: 2 in
  // 10..0 gives t = 0.8.
  const float t = iMax == iMin ? 0.0f : std::clamp((value - iMin) / (iMax - iMin), 0.0f, 1.0f);
  return fMin + (fMax - fMin) * t;
}

bool TimeX::IsTimeUp(float startTime, float duration) {
  return duration <= static_cast<float>(engine::Time::Current().time) - startTime;
}

float TimeX::TimeProgression(float startTime, float duration) {
  // A timer without a positive duration counts as finished, which also avoids dividing by zero.
  if (duration <= 0) return 1;
  return std::clamp((static_cast<float>(engine::Time::Current().time) - startTime) / duration, 0.0f, 1.0f);
}

float VectorX::Lerp(engine::Vec2 interval, float value) {
  return interval.x + (interval.y - interval.x) * std::clamp(value, 0.0f, 1.0f);
}

float VectorX::RandomRange(engine::Vec2 range) {
  return engine::Random::Shared().Range(range.x, range.y);
}

bool QuaternionX::IsEqualTo(const engine::Quat& q, const engine::Quat& other, float tolerance) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. Both quaternions
  // must be unit length.
  const float dot = std::fabs(glm::dot(q, other));
  constexpr float kEqualityMargin = 1e-6f;
  // Angles below roughly 0.16 degrees count as 0, so rounding does not fail a comparison with zero
  // tolerance.
  const float angle = dot > 1.0f - kEqualityMargin ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f)) * 57.29578f;
  return angle <= std::fabs(tolerance);
}

engine::Quat QuaternionX::RandomQuaternion() {
  engine::Random& r = engine::Random::Shared();
  const float u = r.Range(-1.0f, 1.0f);
  const float v = r.Range(-1.0f, 1.0f);
  const float w = r.Range(-1.0f, 1.0f);
  return engine::Euler(u * 180, v * 180, w * 180);
}

engine::Vec2 RectX::GetRandomPosition(const engine::UiRect& rect) {
  engine::Random& r = engine::Random::Shared();
  const float x = r.Range(-rect.width / 2, rect.width / 2);
  const float y = r.Range(-rect.height / 2, rect.height / 2);
  return {rect.x + x, rect.y + y};
}

void UiRectX::SetLeft(engine::RectNode& rt, float left) {
  rt.SetOffsetMin({left, rt.offsetMin().y});
}
void UiRectX::SetBottom(engine::RectNode& rt, float bottom) {
  rt.SetOffsetMin({rt.offsetMin().x, bottom});
}
void UiRectX::SetRight(engine::RectNode& rt, float right) {
  // Right and top are insets, hence the sign change: a right of 10 stores an x offset of -10.
  rt.SetOffsetMax({-right, rt.offsetMax().y});
}
void UiRectX::SetTop(engine::RectNode& rt, float top) {
  rt.SetOffsetMax({rt.offsetMax().x, -top});
}

bool LayerMaskX::Contains(uint32_t layerMask, int layer) {
  // The second modulo brings negative layers into 0..31: -1 becomes bit 31.
  const int bit = ((layer % 32) + 32) % 32;
  return (layerMask >> bit) & 1u;
}

}  // namespace BrellowTools
