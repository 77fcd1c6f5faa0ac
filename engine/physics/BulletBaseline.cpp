#include "engine/physics/BulletBaseline.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/BulletConvert.h"

namespace engine {

struct BulletBaseline::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PhysicsSettings settings;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> states;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit Impl(const PhysicsSettings& s) : settings(s) {
    world.setGravity(ToBt(s.gravity));
    world.getSolverInfo().m_numIterations = s.solverIterations;
  }
  ~Impl() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  int Add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    states.push_back(std::make_unique<btDefaultMotionState>(pose));
    btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape.get(), inertia);
    info.m_friction = 0.6f;
    info.m_angularDamping = 0.05f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setSleepingThresholds(settings.sleepLinear, settings.sleepAngular);
    world.addRigidBody(bodies.back().get());
    shapes.push_back(std::move(shape));
    return int(bodies.size() - 1);
  }
};

BulletBaseline::BulletBaseline(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
BulletBaseline::~BulletBaseline() = default;

int BulletBaseline::AddBox(const Vec3& position, const Quat& rotation, const Vec3& size, float mass) {
  auto box = std::make_unique<btBoxShape>(ToBt(size * 0.5f));
  return impl_->Add(std::move(box), ToBt(position, rotation), mass);
}

int BulletBaseline::AddSphere(const Vec3& position, float radius, float mass) {
  return impl_->Add(std::make_unique<btSphereShape>(radius), ToBt(position, kIdentity), mass);
}

void BulletBaseline::Step(float dt) {
  impl_->world.stepSimulation(dt, 0);
  float sum = 0;
  btTransform t;
  for (auto& b : impl_->bodies) {
    if (b->isStaticObject() || !b->isActive()) continue;
    b->getMotionState()->getWorldTransform(t);
    sum += t.getOrigin().y() + t.getRotation().w();
  }
  checksum_ = sum;
}

Vec3 BulletBaseline::Position(int body) const {
  return ToVec3(impl_->bodies[size_t(body)]->getWorldTransform().getOrigin());
}

}  // namespace engine
