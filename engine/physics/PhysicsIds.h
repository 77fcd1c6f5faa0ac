#pragma once
#include <cstdint>

namespace engine {

/// Generational id of a body in a PhysicsWorld; stale once the body is destroyed.
struct BodyId {
  uint32_t index = 0;  ///< 0 is never a valid body
  uint32_t generation = 0;
  bool operator==(const BodyId&) const = default;
  explicit operator bool() const { return index != 0; }
};

/// Generational id of a joint in a PhysicsWorld.
struct JointId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const JointId&) const = default;
  explicit operator bool() const { return index != 0; }
};

}  // namespace engine
