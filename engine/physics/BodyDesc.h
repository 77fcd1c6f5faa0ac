#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

/// Everything a body is created from. The pose is the pose of the body's node (its origin), not of its
/// centre of mass.
struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;
  bool useGravity = true;
  CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  int layer = 0;  ///< 0..31
  Vec3 position{0};
  Quat rotation = kIdentity;
  std::vector<ShapeDesc> shapes;
  uint64_t userId = 0;  ///< opaque id for the layer above (maps back to its object)
  std::string name;     ///< shown in log lines about the body
};

}  // namespace engine
