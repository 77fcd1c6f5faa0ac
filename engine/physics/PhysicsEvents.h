#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

/// One point of a contact pair, seen from body A.
struct PairPoint {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  ///< from B towards A
  float separation = 0;  ///< negative when penetrating
  int shapeA = 0;        ///< index into A's shapes
  int shapeB = 0;
};

/// A pair of bodies that began touching in the last step. A is the body created first.
/// Contact points a pooled contact report holds without growing (a pair of compounds touches at up to
/// four points per child pair).
inline constexpr size_t kContactPointsReserved = 16;

struct PairContact {
  BodyId a, b;
  uint64_t userA = 0, userB = 0;
  std::vector<PairPoint> points;  ///< deepest first
  Vec3 impulse{0};                ///< total impulse on A over every point of the pair in the step
  Vec3 relativeVelocity{0};       ///< velocity of B relative to A before the step
};

/// A body that became NaN or left the world bounds: it was frozen and removed from the simulation.
struct LostBody {
  BodyId body;
  uint64_t userId = 0;
  std::string name;
};

/// The nearest ray hit.
struct RayHit {
  BodyId body;
  int shape = 0;  ///< index into the body's shapes
  uint64_t bodyUser = 0;
  uint64_t shapeUser = 0;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

/// A collider found by an overlap query.
struct ShapeHit {
  BodyId body;
  int shape = 0;
  uint64_t bodyUser = 0;
  uint64_t shapeUser = 0;
};

}  // namespace engine
