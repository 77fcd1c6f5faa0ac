#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

/// A bare Bullet world with the settings our PhysicsWorld uses and nothing of ours on top: the
/// baseline that benchmarks measure our layer against. It simulates the same world: the same Bullet
/// shapes (one shape, or a compound of boxes, spheres, capsules and hulls), the same collision filter
/// (group 1 << layer, mask the layer's row) and pair filter (no static or kinematic pair), materials
/// combined the same way (averaged), each body's own damping, the same sweep settings for continuous
/// detection and kinematic bodies driven through their motion state; what it leaves out is everything
/// of ours (slots, handles, centre-of-mass frames, contact reports, per-collider materials, node
/// sync). Not for game code.
class BulletBaseline {
 public:
  explicit BulletBaseline(const PhysicsSettings& settings);
  ~BulletBaseline();
  BulletBaseline(const BulletBaseline&) = delete;
  BulletBaseline& operator=(const BulletBaseline&) = delete;

  /// Adds a body (mass 0: static). Returns its index.
  int AddBox(const Vec3& position, const Quat& rotation, const Vec3& size, float mass);
  int AddSphere(const Vec3& position, float radius, float mass);
  /// Adds a body as described (trigger shapes are left out; a body with no solid shape is not added
  /// and gives -1). `asleep` puts a dynamic body to sleep, as its counterpart was.
  int AddBody(const BodyDesc& desc, bool asleep = false);
  void SetVelocity(int body, const Vec3& linear, const Vec3& angular);
  /// A kinematic body's pose at the end of the next step.
  void MoveKinematic(int body, const Vec3& position, const Quat& rotation);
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
