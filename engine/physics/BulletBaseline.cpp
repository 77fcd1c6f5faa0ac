/*
 * Builds a plain Bullet world, fills it with bodies and steps it, reading the awake bodies' poses
 * back after each step. The Add methods build shapes and hand them to one shared routine, which
 * creates the motion state and the rigid body and puts it in the world. The index they return is
 * what the velocity, kinematic and position calls take, and bodies are not removed before
 * destruction, so it stays valid. Kinematic poses must be set before the step that should reach
 * them.
 */
#include "engine/physics/BulletBaseline.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorldRules.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

// Member order matters: the world is built from pointers to the members above it, and members are
// destroyed in reverse order.
struct BulletBaseline::Impl {
  // Bullet's heap is the process's: recycled once our world has been made (see BulletAllocator.h).
  struct UseRecycledHeap {
    // As the first member this runs before the Bullet members below are constructed, so their
    // allocations already go through the installed allocator.
    UseRecycledHeap() { InstallBulletAllocator(); }
  } recycledHeap;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  GameDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;  // the game's pairs: static and kinematic bodies never pair with each other
  PhysicsSettings settings;
  // Not indexed by body: a compound adds one entry per child and one for itself. The three vectors
  // below grow together in Add and share the body index.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> states;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btTransform> offsets;  // node frame → body frame (a single shape's own offset)

  explicit Impl(const PhysicsSettings& s) : settings(s) {
    // Set before any body is added, because Bullet copies the world's gravity into a body when it
    // is added.
    world.setGravity(ToBt(s.gravity));
    world.getSolverInfo().m_numIterations = s.solverIterations;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Materials combine as the game's do (the average); the callback is the same one, which falls
    // back to the objects' own friction and bounciness for bodies that are not the game's.
    gContactAddedCallback = &CombineMaterials;
  }
  ~Impl() {
    // The bodies are destroyed before the world, so they are taken out while both still exist;
    // otherwise the world's destructor would reach freed bodies.
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  btRigidBody& Add(btCollisionShape* shape, const btTransform& pose, float mass, int group = -1,
                   int mask = -1, float linearDrag = 0, float angularDrag = BodyDesc{}.angularDamping) {
    btVector3 inertia(0, 0, 0);
    // Mass 0 makes the body static for Bullet, and its inertia stays zero.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    // The rigid body's constructor takes its starting pose from this motion state.
    states.push_back(std::make_unique<btDefaultMotionState>(pose));
    btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape, inertia);
    info.m_friction = 0.6f;
    info.m_linearDamping = DragToDamping(linearDrag);
    info.m_angularDamping = DragToDamping(angularDrag);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    offsets.push_back(btTransform::getIdentity());
    btRigidBody& rb = *bodies.back();
    // Without this flag Bullet does not call the material callback for the body's contacts.
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    rb.setSleepingThresholds(settings.sleepLinear, settings.sleepAngular);
    // -1 leaves the choice of group and mask to Bullet, which picks them by whether the body is
    // static.
    if (group == -1)
      world.addRigidBody(&rb);
    else
      world.addRigidBody(&rb, group, mask);
    return rb;
  }
  // Takes ownership; the returned pointer stays valid when the vector grows, since only the owning
  // pointers move.
  btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape) {
    shapes.push_back(std::move(shape));
    return shapes.back().get();
  }
};

BulletBaseline::BulletBaseline(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
BulletBaseline::~BulletBaseline() = default;

int BulletBaseline::AddBox(const Vec3& position, const Quat& rotation, const Vec3& size, float mass) {
  // Bullet takes half extents: a size of (2, 1, 4) is passed as (1, 0.5, 2).
  impl_->Add(impl_->Keep(std::make_unique<btBoxShape>(ToBt(size * 0.5f))), ToBt(position, rotation), mass);
  return int(impl_->bodies.size() - 1);
}

int BulletBaseline::AddSphere(const Vec3& position, float radius, float mass) {
  impl_->Add(impl_->Keep(std::make_unique<btSphereShape>(radius)), ToBt(position, kIdentity), mass);
  return int(impl_->bodies.size() - 1);
}

int BulletBaseline::AddBody(const BodyDesc& desc, bool asleep) {
  Impl& w = *impl_;
  std::vector<const ShapeDesc*> solid;
  for (const ShapeDesc& s : desc.shapes)
    if (!s.isTrigger) solid.push_back(&s);
  // Leaves before anything is stored, so no index is used up.
  if (solid.empty()) return -1;
  btCollisionShape* shape = nullptr;
  float inscribed = 0;
  btTransform pose = ToBt(desc.position, desc.rotation);
  btTransform offset = btTransform::getIdentity();  // node frame → body frame
  if (solid.size() == 1) {
    BuiltShape built = BuildConvexShape(*solid[0], desc.name);
    inscribed = built.inscribed;
    shape = w.Keep(std::move(built.shape));
    offset = ToBt(solid[0]->center, solid[0]->rotation);
    // A node at y = 1 with a shape centred at y = 0.5, both unrotated, gives a body at y = 1.5.
    pose = pose * offset;
  } else {
    // As a game body: the children weighed by volume, moved so the body's origin is their centre of
    // mass and its axes the principal ones.
    auto compound = std::make_unique<btCompoundShape>(true, int(solid.size()));
    std::vector<btScalar> masses;
    float volume = 0;
    for (const ShapeDesc* s : solid) {
      BuiltShape built = BuildConvexShape(*s, desc.name);
      masses.push_back(built.volume);
      volume += built.volume;
      compound->addChildShape(ToBt(s->center, s->rotation), w.Keep(std::move(built.shape)));
    }
    // Volumes 1 and 3 become shares 0.25 and 0.75. If the total is zero the children share
    // equally, which avoids dividing by zero.
    for (btScalar& m : masses) m = volume > 0 ? m / volume : 1.0f / float(masses.size());
    btTransform principal;
    btVector3 inertia;
    // Only the principal frame is used from here; Add asks the finished shape for its inertia.
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    const btTransform toPrincipal = principal.inverse();
    // Moving the children by the inverse cancels the change of pose below, so they stay where they
    // were in the world. The bounds are recalculated once after the loop instead of per child.
    for (int c = 0; c < compound->getNumChildShapes(); ++c)
      compound->updateChildTransform(c, toPrincipal * compound->getChildTransform(c), false);
    compound->recalculateLocalAabb();
    offset = principal;
    pose = pose * principal;
    shape = w.Keep(std::move(compound));
  }
  const bool dynamic = desc.type == BodyType::Dynamic;
  // The layer must be within 0..31 for the shift; layer 3 gives group 8.
  const int group = int(1u << desc.layer), mask = int(w.settings.layers.Row(desc.layer));
  btRigidBody& rb =
      w.Add(shape, pose, dynamic ? desc.mass : 0, group, mask, desc.linearDamping, desc.angularDamping);
  // The first solid shape's material stands for the whole body.
  rb.setFriction(solid[0]->friction);
  rb.setRestitution(solid[0]->bounciness);
  w.offsets.back() = offset;
  if (desc.type == BodyType::Kinematic) {
    // Add inserted this body as static because its mass is 0, so it is taken out while its flags
    // change and then added again with the same filter.
    w.world.removeRigidBody(&rb);
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet does not read the motion state of a sleeping kinematic body, so this one must stay
    // awake for MoveKinematic to have an effect.
    rb.setActivationState(DISABLE_DEACTIVATION);
    w.world.addRigidBody(&rb, group, mask);
  }
  if (dynamic) {
    if (!desc.useGravity) {
      // The body received the world's gravity when it was added, so that is cleared here; the flag
      // keeps a later change of the world's gravity from bringing it back.
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
    if (desc.collisionDetection != CollisionDetectionMode::Discrete && solid.size() == 1) {
      // An inscribed radius of 0.5 starts the sweep once a step moves the body more than 0.5, with
      // a sphere of radius 0.45. Compounds have no inscribed radius here and stay discrete.
      rb.setCcdMotionThreshold(inscribed);
      rb.setCcdSweptSphereRadius(inscribed * 0.9f);
    }
    if (asleep) rb.setActivationState(ISLAND_SLEEPING);
  }
  return int(w.bodies.size() - 1);
}

// Bullet's setters do not wake a sleeping body.
void BulletBaseline::SetVelocity(int body, const Vec3& linear, const Vec3& angular) {
  btRigidBody& rb = *impl_->bodies[size_t(body)];
  rb.setLinearVelocity(ToBt(linear));
  rb.setAngularVelocity(ToBt(angular));
}

void BulletBaseline::MoveKinematic(int body, const Vec3& position, const Quat& rotation) {
  btRigidBody& rb = *impl_->bodies[size_t(body)];
  // Bullet reads this pose during the next step and derives the body's velocity from the move. The
  // offset turns the node's pose into the body's.
  static_cast<btDefaultMotionState*>(rb.getMotionState())->m_graphicsWorldTrans =
      ToBt(position, rotation) * impl_->offsets[size_t(body)];
}

void BulletBaseline::Step(float dt) {
  // Zero substeps makes Bullet advance by exactly dt in a single step, without accumulating or
  // interpolating time.
  impl_->world.stepSimulation(dt, 0);
  float sum = 0;
  btTransform t;
  for (auto& b : impl_->bodies) {
    if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
    b->getMotionState()->getWorldTransform(t);
    // Uses a part of both position and rotation, so both count in the result; with no awake
    // dynamic body the sum is 0.
    sum += t.getOrigin().y() + t.getRotation().w();
  }
  checksum_ = sum;
}

// Gives the origin of the body frame, which differs from the node's position when the body has an
// offset.
Vec3 BulletBaseline::Position(int body) const {
  return ToVec3(impl_->bodies[size_t(body)]->getWorldTransform().getOrigin());
}

}  // namespace engine
