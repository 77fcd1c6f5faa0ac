#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

SceneObject* ObjectOfKey(uint64_t key) {
  Handle h{uint32_t(key >> 32), uint32_t(key)};
  return dynamic_cast<SceneObject*>(HandleTable::Current().Resolve(h));
}

// A disabled RigidBody counts as none, so its colliders fall to a body further up or become
// static.
RigidBody* LiveBody(const SceneObject& o) {
  RigidBody* rb = o.GetComponent<RigidBody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// The object whose body a collider on `o` belongs to: the nearest with a live RigidBody, else `o`.
SceneObject& OwnerOf(SceneObject& o) {
  for (Node* n = &o.node(); n; n = n->parent())
    if (LiveBody(n->object())) return n->object();
  return o;
}

// Describing a child collider again after its body moved gives slightly different numbers. The
// tolerances keep that rounding from counting as a change of shape.
bool SamePose(const ShapeDesc& a, const ShapeDesc& b) {
  return glm::length(a.center - b.center) < 1e-5f && Angle(a.rotation, b.rotation) < 1e-3f;
}

// The number of ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Node& n) {
  int d = 0;
  for (const Node* p = n.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// Index 5 with generation 2 gives 0x0000000500000002. The generation keeps two objects that used
// the same index one after the other apart.
uint64_t ObjectKey(const Object& object) {
  const Handle h = object.handle();
  return (uint64_t(h.index) << 32) | h.generation;
}

struct PhysicsSystem::Record {
  BodyId body;
  Ref<SceneObject> object;
  Ref<RigidBody> rb;                     // empty: a static body
  std::vector<Ref<Collider>> colliders;  // in shape order
  std::vector<ShapeDesc> shapes;
  // The node's version at the last sync or write-back; another value means the node's pose has
  // changed since.
  uint32_t poseVersion = 0;
  Vec3 scale{1};
  int layer = 0;
  bool childColliders = false;  // some collider sits on another node than the body's
};

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : world_(std::make_unique<PhysicsWorld>(settings)) {
  for (int i = 0; i < PhysicsLayers::kCount; ++i) Layers::SetName(i, settings.layers.Name(i));
  // A lost body is named by where its object is now: a thrown object no longer sits in the hand
  // it was made in, a loose piece has left its prop.
  world_->SetNamer([this](uint64_t key, std::string& name) {
    const Record* rec = Find(key);
    if (const SceneObject* o = rec ? rec->object.Get() : nullptr) o->PathInto(name);
  });
}
PhysicsSystem::PhysicsSystem() : PhysicsSystem(PhysicsSettings::LoadDefault()) {}
PhysicsSystem::~PhysicsSystem() {
  Uninstall(*this);
}

// Records are allocated one by one, so the pointer survives a rehash of the map and is good until
// Rebuild erases that key.
PhysicsSystem::Record* PhysicsSystem::Find(uint64_t key) {
  auto it = records_.find(key);
  return it == records_.end() ? nullptr : it->second.get();
}

BodyId PhysicsSystem::BodyOf(const SceneObject& owner) const {
  auto it = records_.find(ObjectKey(owner));
  return it == records_.end() ? BodyId{} : it->second->body;
}

bool PhysicsSystem::AddDirty(uint64_t key) {
  if (dirtySet_.count(key)) return false;
  if (spareDirty_.empty()) {
    dirtySet_.insert(key);
  } else {
    auto node = std::move(spareDirty_.back());
    spareDirty_.pop_back();
    node.value() = key;
    dirtySet_.insert(std::move(node));
  }
  dirty_.push_back(key);
  return true;
}

PhysicsSystem::Record& PhysicsSystem::AddRecord(uint64_t key) {
  if (spareRecords_.empty()) return *records_.emplace(key, std::make_unique<Record>()).first->second;
  auto node = std::move(spareRecords_.back());
  spareRecords_.pop_back();
  node.key() = key;
  Record& rec = *node.mapped();
  records_.insert(std::move(node));
  return rec;
}

void PhysicsSystem::RemoveRecord(uint64_t key) {
  auto node = records_.extract(key);
  if (node.empty()) return;
  Record& rec = *node.mapped();
  rec.body = {};
  rec.object = {};
  rec.rb = {};
  rec.colliders.clear();
  spareRecords_.push_back(std::move(node));
}

void PhysicsSystem::MarkDirty(SceneObject& owner) {
  AddDirty(ObjectKey(owner));
}

void PhysicsSystem::MarkColliderDirty(Collider& collider) {
  if (collider.ownerKey_) AddDirty(collider.ownerKey_);
  MarkDirty(OwnerOf(collider.object()));
}

void PhysicsSystem::MarkBodyTreeDirty(RigidBody& body) {
  MarkDirty(body.object());
  // A body's colliders are marked as the body is: no collider's OnEnable runs inside this list.
  std::vector<Collider*>& colliders = treeColliders_;
  colliders.clear();
  body.object().GetComponentsInChildren<Collider>(colliders, true);
  for (Collider* c : colliders) MarkColliderDirty(*c);
}

BodyId PhysicsSystem::FlushedBodyOf(SceneObject& owner) {
  Flush();
  Record* rec = Find(ObjectKey(owner));
  return rec ? rec->body : BodyId{};
}

void PhysicsSystem::QueueForBody(SceneObject& owner, const BodyOp& op) {
  // Still queued (inside contact handlers): run once the body is built.
  if (dirtySet_.count(ObjectKey(owner))) pendingOps_.push_back({ObjectKey(owner), op});
}

Collider* PhysicsSystem::ColliderOf(uint64_t bodyUser, int shape) const {
  auto it = records_.find(bodyUser);
  if (it == records_.end() || shape < 0 || shape >= int(it->second->colliders.size())) return nullptr;
  Collider* c = it->second->colliders[shape].Get();
  // A collider stays in the record until the next rebuild, so one that was switched off or is
  // being destroyed must be filtered out here.
  return c && c->isActiveAndEnabled() && !c->isDestroying() ? c : nullptr;
}

void PhysicsSystem::CollectColliders(SceneObject& object, bool isRoot, std::vector<Collider*>& out) {
  if (!object.activeInHierarchy() || object.isDestroying()) return;
  if (!isRoot && LiveBody(object)) return;  // that child is a body of its own
  for (const auto& c : object.components())
    if (auto* col = dynamic_cast<Collider*>(c.get());
        col && col->isActiveAndEnabled() && !col->isDestroying())
      out.push_back(col);
  for (Node* child : object.node().children()) CollectColliders(child->object(), false, out);
}

void PhysicsSystem::Rebuild(uint64_t key) {
  Record* rec = Find(key);
  SceneObject* o = ObjectOfKey(key);
  const bool alive = o && !o->isDestroying() && o->activeInHierarchy();
  RigidBody* rb = alive ? LiveBody(*o) : nullptr;
  std::vector<Collider*>& colliders = colliders_;
  colliders.clear();
  if (rb) {
    CollectColliders(*o, true, colliders);
  } else if (alive && &OwnerOf(*o) == o) {
    for (const auto& c : o->components())
      if (auto* col = dynamic_cast<Collider*>(c.get());
          col && col->isActiveAndEnabled() && !col->isDestroying())
        colliders.push_back(col);
  }
  const bool wanted = rb || !colliders.empty();
  if (rec && (!wanted || bool(rec->rb.Get()) != bool(rb))) {
    world_->DestroyBody(rec->body);
    RemoveRecord(key);
    rec = nullptr;
  }
  if (!wanted) {
    std::erase_if(pendingOps_, [key](const PendingOp& p) { return p.key == key; });
    return;
  }

  const Node& node = o->node();
  std::vector<ShapeDesc>& shapes = shapes_;
  shapes.resize(colliders.size());  // over the last body's, keeping their storage
  bool childColliders = false;
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider* c = colliders[i];
    c->ownerKey_ = key;
    c->builtParent_ = c->node().parent();
    childColliders |= &c->node() != &node;
    c->DescribeInto(node, shapes[i]);
  }
  if (!rec) {
    BodyDesc& d = desc_;
    d.type = !rb ? BodyType::Static : rb->isKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
    const BodyDesc defaults;
    d.mass = rb ? rb->mass() : defaults.mass;
    d.useGravity = rb ? rb->useGravity() : defaults.useGravity;
    d.collisionDetection = rb ? rb->collisionDetectionMode() : defaults.collisionDetection;
    d.linearDamping = rb ? rb->drag() : defaults.linearDamping;
    d.angularDamping = rb ? rb->angularDrag() : defaults.angularDamping;
    d.layer = o->layer();
    d.position = node.position();
    d.rotation = node.rotation();
    d.shapes = shapes;
    d.userId = key;
    o->PathInto(d.name);
    rec = &AddRecord(key);
    rec->body = world_->CreateBody(d);
    // What a step reports grows with the bodies, so the lists for it grow here, as bodies are made.
    moved_.reserve(records_.size());
    while (events_.size() < records_.size()) AddContactEvent();
    rec->object = o;
    rec->rb = rb;
  } else {
    world_->SetShapes(rec->body, shapes);
    // A body kept through a switch off and on within one frame (a thrown object put away and taken
    // out again) missed what was changed while it was off, kept for the body's creation: its type,
    // its gravity and its sweep follow the component again (a kept falling body would fall on).
    if (rb) {
      world_->SetType(rec->body, rb->isKinematic() ? BodyType::Kinematic : BodyType::Dynamic);
      world_->SetUseGravity(rec->body, rb->useGravity());
      if (world_->CollisionDetection(rec->body) != rb->collisionDetectionMode())
        world_->SetCollisionDetection(rec->body, rb->collisionDetectionMode());
    }
  }
  rec->colliders.assign(colliders.begin(), colliders.end());
  rec->shapes = shapes;
  rec->poseVersion = node.poseVersion();
  rec->scale = node.lossyScale();
  rec->layer = o->layer();
  rec->childColliders = childColliders;

  // The body's calls leave the list before they run, in the order they were given.
  runOps_.clear();
  std::erase_if(pendingOps_, [&](const PendingOp& p) {
    if (p.key != key) return false;
    runOps_.push_back(p);
    return true;
  });
  for (const PendingOp& p : runOps_) p.op(*world_, rec->body);
}

void PhysicsSystem::AddJoint(Joint& joint) {
  joints_.emplace_back(&joint);
  // The joint is created by a later Flush, after the queued bodies have been built.
  jointsDirty_ = true;
}

void PhysicsSystem::RemoveJoint(Joint& joint) {
  world_->DestroyJoint(joint.id_);
  joint.id_ = {};
  std::erase_if(joints_, [&](const Ref<Joint>& j) { return j.Get() == &joint || !j.Get(); });
}

// Creates each listed joint whose id the world does not accept as valid. That covers new joints as
// well as those that lost their world joint, which is why Flush also calls this after rebuilds.
void PhysicsSystem::UpdateJoints() {
  for (const Ref<Joint>& ref : joints_) {
    Joint* j = ref.Get();
    if (!j || world_->IsValid(j->id_)) continue;
    const BodyId a = BodyOf(j->object());
    RigidBody* other = j->connectedBody.Get();
    const BodyId b = other ? BodyOf(other->object()) : BodyId{};
    // An unset connectedBody goes on with an empty bodyB. One that is set but has no body yet is
    // skipped and tried again after a later rebuild.
    if (!a || (j->connectedBody.handle() && !b)) continue;  // a body is not there yet
    JointDesc desc;
    desc.bodyA = a;
    desc.bodyB = b;
    desc.anchor = j->anchor;
    desc.axis = j->axis;
    desc.enableCollision = j->enableCollision;
    j->Describe(desc);
    j->id_ = world_->CreateJoint(desc);
  }
  jointsDirty_ = false;
}

void PhysicsSystem::Flush() {
  if (dispatching_ || flushing_) return;
  flushing_ = true;
  bool rebuilt = false;
  while (!dirty_.empty()) {
    std::vector<uint64_t>& batch = flushBatch_;
    batch.swap(dirty_);  // the two lists trade places, each keeping its storage
    dirty_.clear();
    while (!dirtySet_.empty()) spareDirty_.push_back(dirtySet_.extract(dirtySet_.begin()));
    for (uint64_t key : batch) Rebuild(key);
    batch.clear();
    rebuilt = true;
  }
  if (rebuilt || jointsDirty_) UpdateJoints();
  flushing_ = false;
}

void PhysicsSystem::SyncFromNodes() {
  Flush();
  for (auto& [key, rec] : records_) {
    SceneObject* o = rec->object.Get();
    if (!o) {
      AddDirty(key);
      continue;
    }
    if (o->layer() != rec->layer) {
      rec->layer = o->layer();
      world_->SetLayer(rec->body, rec->layer);
    }
    for (const Ref<Collider>& ref : rec->colliders) {
      Collider* c = ref.Get();
      if (!c || c->node().parent() != c->builtParent_) {
        AddDirty(key);
        if (c) MarkColliderDirty(*c);
      }
    }
    const Node& node = o->node();
    if (node.poseVersion() == rec->poseVersion) continue;
    rec->poseVersion = node.poseVersion();
    bool reshape = node.lossyScale() != rec->scale;
    if (!reshape && rec->childColliders) {
      for (size_t i = 0; i < rec->colliders.size() && !reshape; ++i)
        if (Collider* c = rec->colliders[i].Get()) {
          c->DescribeInto(node, probeShape_);
          reshape = !SamePose(probeShape_, rec->shapes[i]);
        }
    }
    if (reshape) AddDirty(key);
    RigidBody* rb = rec->rb.Get();
    if (rb && rb->isKinematic())
      world_->MoveKinematic(rec->body, node.position(), node.rotation());
    else
      world_->SetPose(rec->body, node.position(), node.rotation());
  }
  Flush();
}

void PhysicsSystem::Step(float dt) {
  Flush();
  world_->Step(dt);
}

void PhysicsSystem::AfterStep() {
  moved_.clear();
  world_->ForEachMovedBody([&](BodyId, uint64_t user, const Vec3& p, const Quat& q) {
    Record* rec = Find(user);
    SceneObject* o = rec ? rec->object.Get() : nullptr;
    // moved_.size() is read before the push, so order counts 0, 1, 2. std::sort is not stable and
    // needs it to break ties the same way each time.
    if (o) moved_.push_back(MovedBody{rec, Depth(o->node()), moved_.size(), p, q});
  });
  // Parents first, so a child body's pose is not moved again by its parent's.
  std::sort(moved_.begin(), moved_.end(), [](const MovedBody& a, const MovedBody& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  for (const MovedBody& m : moved_) m.rec->object->node().SetPose(m.position, m.rotation);
  // A separate pass, because posing a parent can also change the versions of nodes below it. If
  // the versions were not recorded, the next SyncFromNodes would take these writes for moves made
  // by code and teleport the bodies.
  for (const MovedBody& m : moved_) m.rec->poseVersion = m.rec->object->node().poseVersion();
  DispatchContacts();
}

void PhysicsSystem::AddContactEvent() {
  events_.emplace_back();
  // Room for the points of a pair of compounds touching at several children: a pool entry that
  // meets a larger pair later still grows, once.
  events_.back().pointsA.reserve(kContactPointsReserved);
  events_.back().pointsB.reserve(kContactPointsReserved);
}

void PhysicsSystem::DispatchContacts() {
  size_t count = 0;
  for (const PairContact& pc : world_->BeganContacts()) {
    Record* ra = Find(pc.userA);
    Record* rb = Find(pc.userB);
    if (!ra || !rb || pc.points.empty()) continue;
    if (count == events_.size()) AddContactEvent();
    ContactEvent& e = events_[count++];
    const PairPoint& deepest = pc.points.front();
    e.a = {ra->object,
           deepest.shapeA < int(ra->colliders.size()) ? ra->colliders[deepest.shapeA] : Ref<Collider>()};
    e.b = {rb->object,
           deepest.shapeB < int(rb->colliders.size()) ? rb->colliders[deepest.shapeB] : Ref<Collider>()};
    e.pointsA.clear();
    e.pointsB.clear();
    for (const PairPoint& p : pc.points) {
      e.pointsA.push_back(ContactPoint{p.point, p.normal, p.separation});
      e.pointsB.push_back(ContactPoint{p.point, -p.normal, p.separation});
    }
    e.impulse = pc.impulse;
    e.relativeVelocity = pc.relativeVelocity;
  }

  dispatching_ = true;
  auto deliver = [&](const ContactSide& self, const ContactSide& other,
                     const std::vector<ContactPoint>& points, const Vec3& impulse,
                     const Vec3& relativeVelocity) {
    Collider* otherCollider = other.collider.Get();
    Collider* ownCollider = self.collider.Get();
    SceneObject* otherObject = otherCollider ? &otherCollider->object() : other.bodyObject.Get();
    Contact contact;
    contact.other = otherObject;
    contact.otherCollider = Ref<Component>(otherCollider);
    contact.collider = Ref<Component>(ownCollider);
    contact.points = points;
    contact.impulse = impulse;
    contact.relativeVelocity = relativeVelocity;
    // The body's object hears of it, and the collider's own object when that is another one.
    SceneObject* targets[2] = {self.bodyObject.Get(), ownCollider ? &ownCollider->object() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (SceneObject* target : targets) {
      if (!target || target->isDestroying() || !target->activeInHierarchy()) continue;
      receivers_.clear();
      for (const auto& c : target->components()) receivers_.emplace_back(c.get());
      for (const Ref<Component>& r : receivers_)
        if (Component* c = r.Get(); c && !c->isDestroying()) c->OnContact(contact);
    }
  };
  // Handlers may not step the world, so the buffers cannot be reused while they run.
  for (size_t i = 0; i < count; ++i) {
    const ContactEvent& e = events_[i];
    deliver(e.a, e.b, e.pointsA, e.impulse, e.relativeVelocity);
    deliver(e.b, e.a, e.pointsB, e.impulse, -e.relativeVelocity);
  }
  dispatching_ = false;
  Flush();
}

}  // namespace engine
