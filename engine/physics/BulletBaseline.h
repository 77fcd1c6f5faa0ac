#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

/// A bare Bullet world with the settings our PhysicsWorld uses and nothing of ours on top: the
/// baseline that benchmarks measure our layer against. Not for game code.
class BulletBaseline {
 public:
  explicit BulletBaseline(const PhysicsSettings& settings);
  ~BulletBaseline();
  BulletBaseline(const BulletBaseline&) = delete;
  BulletBaseline& operator=(const BulletBaseline&) = delete;

  /// Adds a body (mass 0: static). Returns its index.
  int AddBox(const Vec3& position, const Quat& rotation, const Vec3& size, float mass);
  int AddSphere(const Vec3& position, float radius, float mass);
  /// One step, then every awake body's pose is read back (as a scene would).
  void Step(float dt);
  Vec3 Position(int body) const;
  /// Sum of the y of every body read back in the last step (keeps the read-back from being dropped).
  float checksum() const { return checksum_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float checksum_ = 0;
};

}  // namespace engine
