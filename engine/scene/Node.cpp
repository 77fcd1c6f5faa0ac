/*
 * Keeps each node's world pose as a cache over its local pose. Setters write local values and mark
 * the subtree stale, while getters bring the cache up to date on demand, pulling from the parent
 * first. World-space setters convert through the parent into local values, so the local pose
 * remains the source of truth. Hierarchy edits work on the sibling list, held by the parent or,
 * for a top-level node, by the world.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

void Node::MarkDirty() {
  // Nodes already dirty have dirty subtrees (a clean child under a dirty parent cannot exist).
  ++poseVersion_;
  if (dirty_) {
    // The flags below are already set, but the walk still runs so that every descendant's pose
    // version grows on each change.
    for (Node* c : children_) c->MarkDirty();
    return;
  }
  dirty_ = true;
  for (Node* c : children_) c->MarkDirty();
}

void Node::Update() const {
  if (!dirty_) return;
  const Mat4 local = TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // LocalToWorld() has to run first: it refreshes the parent's cached rotation and scale, which
    // the next two lines read directly.
    world_ = parent_->LocalToWorld() * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Node::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Node::SetLocalRotation(const Quat& r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Node::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}
void Node::SetLocalPose(const Vec3& p, const Quat& r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  MarkDirty();
}

const Mat4& Node::LocalToWorld() const {
  Update();
  return world_;
}
Mat4 Node::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 Node::position() const {
  return Vec3(LocalToWorld()[3]);
}
Quat Node::rotation() const {
  Update();
  return worldRotation_;
}
Vec3 Node::lossyScale() const {
  Update();
  return worldScale_;
}

void Node::SetPosition(const Vec3& p) {
  if (parent_) {
    // With an unrotated parent at (10, 0, 0) and scale 2, a world target of (14, 0, 0) becomes
    // local (2, 0, 0).
    SetLocalPosition(Vec3(parent_->WorldToLocal() * Vec4(p, 1.0f)));
  } else {
    SetLocalPosition(p);
  }
}

void Node::SetRotation(const Quat& r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Node::SetPose(const Vec3& p, const Quat& r) {
  if (parent_) {
    localPosition_ = Vec3(parent_->WorldToLocal() * Vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
    // Both parts are written before this single call, so the subtree is walked once rather than
    // twice.
    MarkDirty();
  } else {
    SetLocalPose(p, r);
  }
}

Vec3 Node::TransformPoint(const Vec3& p) const {
  return Vec3(LocalToWorld() * Vec4(p, 1.0f));
}
Vec3 Node::InverseTransformPoint(const Vec3& p) const {
  return Vec3(WorldToLocal() * Vec4(p, 1.0f));
}

void Node::LookAt(const Vec3& target, const Vec3& up) {
  SetRotation(LookRotation(target - position(), up));
}

void Node::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = Euler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, about the node's own.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

Node* Node::GetChild(int index) const {
  assert(index >= 0 && index < childCount());
  return children_[static_cast<size_t>(index)];
}

// An empty path returns this node. There is no backtracking: when siblings share a name only the
// first is followed, even if the rest of the path exists under another.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (Node* c : cur->children_) {
      if (c->object().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

bool Node::IsChildOf(const Node* ancestor) const {
  // Starts at the node itself, so a node counts as its own child; SetParent relies on this to
  // reject itself as parent.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

std::vector<Node*>& Node::SiblingList() {
  if (parent_) return parent_->children_;
  return owner_->world().RootList(*owner_);
}

int Node::siblingIndex() const {
  auto& list = const_cast<Node*>(this)->SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index applies to the list after removal: moving A to 2 in A B C D gives B C A D. Oversized
  // values clamp to the end, which SetAsLastSibling uses.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  assert(!parent || !parent->IsChildOf(this));
  // A cycle would make the upward walks in root() and IsChildOf endless, so the move is refused
  // even where asserts are compiled out.
  if (parent && parent->IsChildOf(this)) return;
  // Captured before the move, while the old parent still defines the world pose.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  owner_->world().Reparent(*owner_, parent ? &parent->object() : nullptr);
  if (keepWorldPose) {
    if (parent_) {
      const Quat pr = parent_->rotation();
      const Vec3 ps = parent_->lossyScale();
      localPosition_ = Vec3(parent_->WorldToLocal() * Vec4(wp, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(pr) * wr);
      // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale is
      // 0 keeps the world value instead of dividing by zero.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                         ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
}

}  // namespace engine
