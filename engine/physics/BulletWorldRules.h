#pragma once
// What every Bullet world of ours follows, the game's and the benchmarks' bare baseline alike: which
// pairs may form, how two materials combine and how a drag becomes Bullet's damping. Only the
// physics library's own source files include this.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

// Pairs form by layer matrix and only when at least one side can move: static and kinematic bodies
// never touch each other.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
  }
};

// Islands of bodies in touch. Bullet 3.24 groups into one island every two bodies whose bounds
// overlap, so the debris spread over a floor (each piece's bounds, grown by the contact margin,
// overlapping its neighbours') forms one island with whatever lies among it, and an island only
// sleeps when every body in it is still: one rag doll still moving keeps the whole room awake. Here
// two bodies share an island only while they touch (a contact point, a predictive push or a joint),
// so a piece lying on its own sleeps on its own and a body coming to touch it wakes it as before.
class TouchIslands : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    initUnionFind(objects.size());
    bool stirring = false;  // a body that can join or wake an island is awake
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      o->setIslandTag(i);
      o->setCompanionId(-1);
      o->setHitFraction(1);
      stirring = stirring || (o->isActive() && (o->mergesSimulationIslands() || o->isKinematicObject()));
    }
    // When everything sleeps, every island stays asleep whatever joins it: a room at rest does not
    // read its contacts.
    if (!stirring) return;
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
        getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
  }
  // Every object keeps its own element (Bullet may be built to leave static ones out of the union
  // find: both halves are ours, so they agree); static and kinematic objects join no island.
  void storeIslandActivationState(btCollisionWorld* world) override {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      getUnionFind().getElement(i).m_sz = i;
      if (o->isStaticOrKinematicObject()) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
      } else {
        o->setIslandTag(getUnionFind().find(i));
        o->setCompanionId(-1);
      }
    }
  }
};

/// Bullet's dynamics world with islands of touching bodies (TouchIslands). The awake islands are
/// still solved together in one group, as Bullet's one island of a room was: solved in batches of a
/// hundred-odd contacts each, debris pressed into the floor by a pile sinks several centimetres.
class GameDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  GameDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
    getSolverInfo().m_minimumSolverBatchSize = 1 << 30;
  }

 protected:
  // Bullet damps and predicts the motion of every dynamic body each step, asleep or not; a sleeping
  // body has no velocity to damp and its predicted pose is the one it keeps.
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

 private:
  TouchIslands islands_;
};

/// Bullet's contact-added callback (for objects flagged CF_CUSTOM_MATERIAL_CALLBACK): friction and
/// bounciness of two colliders combine as their average, per collider of a compound for our bodies,
/// per object for an object that is not ours.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1);

/// A drag d slows a body by 1 / (1 + d·dt) each step; Bullet's damping c by (1 − c)^dt.
inline float DragToDamping(float drag) {
  if (!(drag > 0)) return 0;
  const float dt = Time::kFixedDeltaTime;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace engine
