// Shapes: Bullet shapes built from the colliders of a body, and collider materials.
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

// Finds the collider behind a contact by mapping Bullet's child index through the body's solid or
// trigger list. Null means the object has no BodySlot or the list is empty, and CombineMaterials
// then uses the object's own values.
const ShapeDesc* ShapeOfWrapper(const btCollisionObjectWrapper* w, int index) {
  const btCollisionObject* o = w->getCollisionObject();
  const auto* body = static_cast<const BodySlot*>(o->getUserPointer());
  if (!body) return nullptr;
  const std::vector<int>& map = o->getUserIndex() == kTrigger ? body->triggerChild : body->solidChild;
  if (map.empty()) return nullptr;
  // A lone shape has no child number and arrives as -1, which means the first and only entry.
  int child = index < 0 || index >= int(map.size()) ? 0 : index;
  return &body->shapes[map[child]];
}

}  // namespace

// Friction and bounciness of two colliders combine as their average, per collider of a compound.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  const ShapeDesc* s0 = ShapeOfWrapper(w0, index0);
  const ShapeDesc* s1 = ShapeOfWrapper(w1, index1);
  float f0 = s0 ? s0->friction : w0->getCollisionObject()->getFriction();
  float f1 = s1 ? s1->friction : w1->getCollisionObject()->getFriction();
  float r0 = s0 ? s0->bounciness : w0->getCollisionObject()->getRestitution();
  float r1 = s1 ? s1->bounciness : w1->getCollisionObject()->getRestitution();
  // Replaces the values Bullet worked out itself, by default a product: frictions 0.2 and 0.6 give
  // 0.4 here, not 0.12.
  cp.m_combinedFriction = 0.5f * (f0 + f1);
  cp.m_combinedRestitution = 0.5f * (r0 + r1);
  return true;
}

// Turns a Bullet child index into an index into the body's shapes. For colliders solid, trigger,
// solid the solid list is {0, 2}, so solid child 1 is shape 2. The object must carry a BodySlot;
// an empty list gives 0.
int ShapeIndexOf(const btCollisionObject* o, int child) {
  auto* body = static_cast<const BodySlot*>(o->getUserPointer());
  const std::vector<int>& map = o->getUserIndex() == kTrigger ? body->triggerChild : body->solidChild;
  if (map.empty()) return 0;
  return map[child < 0 || child >= int(map.size()) ? 0 : child];
}

void PhysicsWorld::Impl::BuildShapes(BodySlot& b) {
  // This frees the Bullet shapes of the previous build. The rigid body is not touched in this
  // method, so the caller must hand it the new solidShape before it is used again.
  b.owned.clear();
  b.solidChild.clear();
  b.triggerChild.clear();
  b.convexOf.assign(b.shapes.size(), nullptr);
  built.resize(b.shapes.size());
  float solidVolume = 0;
  for (size_t i = 0; i < b.shapes.size(); ++i) {
    built[i] = BuildConvexShape(b.shapes[i], b.name);
    b.convexOf[i] = built[i].shape.get();
    (b.shapes[i].isTrigger ? b.triggerChild : b.solidChild).push_back(int(i));
    if (!b.shapes[i].isTrigger) solidVolume += built[i].volume;
  }
  auto local = [&](int i) { return ToBt(b.shapes[i].center, b.shapes[i].rotation); };

  b.hasSolid = !b.solidChild.empty();
  b.solidCompound = b.solidChild.size() > 1;
  if (!b.hasSolid) {
    // With no solid collider a tiny sphere fills in, so the rigid body still has a shape, an
    // inertia and an inscribed size.
    auto placeholder = std::make_unique<btSphereShape>(0.05f);
    b.solidShape = placeholder.get();
    b.owned.push_back(std::move(placeholder));
    b.comOffset.setIdentity();
    b.unitInertia = btVector3(0.001f, 0.001f, 0.001f);
    b.inscribed = 0.05f;
  } else if (!b.solidCompound) {
    int i = b.solidChild[0];
    b.solidShape = built[i].shape.get();
    // A single collider needs no compound: its shape is used directly, and its place relative to
    // the node becomes the centre of mass offset.
    b.comOffset = local(i);
    // Worked out for mass 1, so the inertia can be scaled by the real mass without building shapes
    // again.
    b.solidShape->calculateLocalInertia(1, b.unitInertia);
    b.inscribed = built[i].inscribed;
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, int(b.solidChild.size()));
    masses.clear();
    for (int i : b.solidChild) {
      compound->addChildShape(local(i), built[i].shape.get());
      // Shares add up to 1, which makes the compound's inertia per unit mass too: volumes 3 and 1
      // give 0.75 and 0.25. If the total volume is zero, the children share equally.
      masses.push_back(solidVolume > 0 ? built[i].volume / solidVolume : 1.0f / float(b.solidChild.size()));
    }
    btTransform principal;
    btVector3 inertia;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // Children move into the principal frame so the rigid body's origin is the centre of mass.
    btTransform toPrincipal = principal.inverse();
    for (int c = 0; c < compound->getNumChildShapes(); ++c)
      compound->updateChildTransform(c, toPrincipal * compound->getChildTransform(c), false);
    // The loop above passes false to put off the bounds update, so it is done once here and must
    // come before getAabb.
    compound->recalculateLocalAabb();
    b.comOffset = principal;
    b.unitInertia = inertia.absolute();
    btVector3 lo, hi;
    compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    // A rough size, a quarter of the shortest side of the box: sides 2, 0.4 and 1 give 0.1. The
    // floor keeps it above zero for flat shapes.
    b.inscribed = std::max(0.25f * ext[ext.minAxis()], 0.001f);
    b.solidShape = compound.get();
    b.owned.push_back(std::move(compound));
  }
  // Bullet works with the inverse of the inertia, so no axis may be zero.
  for (int k = 0; k < 3; ++k) b.unitInertia[k] = std::max(b.unitInertia[k], 1e-6f);
  b.comInverse = b.comOffset.inverse();

  btCollisionShape* triggerShape = nullptr;
  if (b.triggerChild.size() == 1) {
    triggerShape = built[b.triggerChild[0]].shape.get();
    b.triggerOffset = local(b.triggerChild[0]);
  } else if (b.triggerChild.size() > 1) {
    auto compound = std::make_unique<btCompoundShape>(true, int(b.triggerChild.size()));
    for (int i : b.triggerChild) compound->addChildShape(local(i), built[i].shape.get());
    triggerShape = compound.get();
    // Trigger children keep their places relative to the node, as a trigger has no centre of mass
    // to move to.
    b.triggerOffset.setIdentity();
    b.owned.push_back(std::move(compound));
  }
  // Ownership moves last, because the code above still reads the shapes through `built`. The raw
  // pointers in convexOf and the compounds stay good, since moving a unique_ptr does not move the
  // shape.
  for (auto& s : built) b.owned.push_back(std::move(s.shape));

  if (triggerShape) {
    if (!b.trigger) b.trigger = std::make_unique<btCollisionObject>();
    b.trigger->setCollisionShape(triggerShape);
    b.trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_STATIC_OBJECT);
    // Queries and contacts get back to the body through this pointer, so the BodySlot must keep
    // its address while the trigger exists.
    b.trigger->setUserPointer(&b);
    b.trigger->setUserIndex(kTrigger);
  } else {
    // This destroys the trigger object, so it must already be out of the Bullet world, which keeps
    // plain pointers to its objects.
    b.trigger.reset();
  }
}

}  // namespace engine
