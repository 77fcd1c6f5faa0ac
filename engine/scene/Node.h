#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

/// The pose of a scene object within its parent, and its place in the hierarchy. Every SceneObject
/// has exactly one Node (it is a member, not a component). World values are cached and recomputed
/// lazily after a change to the node or one of its ancestors.
class Node {
 public:
  explicit Node(SceneObject* owner) : owner_(owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  SceneObject& object() const { return *owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s);
  /// Local Euler angles in degrees (z, x, y order), read back in [0, 360).
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalPose(const Vec3& p, const Quat& r);

  Vec3 position() const;
  Quat rotation() const;
  /// Product of the scales up the hierarchy (exact for uniform scales).
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& r);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
  void SetPose(const Vec3& p, const Quat& r);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  /// Turns the node so its forward points at `target`.
  void LookAt(const Vec3& target, const Vec3& up = kUp);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);

  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Calls `fn(node)` for this node and every node below it, each before its children. Iterative, so any
  /// depth is fine; `fn` must not change the hierarchy. The one walk over a subtree.
  /// The walk's list keeps its storage for the next walk (a walk inside `fn` uses a list of its own),
  /// so re-parenting or destroying an object in a frame of play allocates nothing.
  template <class Fn>
  void ForEachInSubtree(Fn&& fn) {
    static thread_local std::vector<Node*> kept;
    std::vector<Node*> stack;
    stack.swap(kept);
    stack.push_back(this);
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      fn(*n);
      for (Node* c : n->children_) stack.push_back(c);
    }
    if (stack.capacity() > kept.capacity()) stack.swap(kept);
  }
  /// Makes room for `count` more children than this node has room for now, so that objects moved
  /// under it later (pieces breaking loose, objects thrown into a level) are added without an
  /// allocation. Costs one allocation now.
  void ReserveMoreChildren(size_t count) { children_.reserve(children_.capacity() + count); }
  /// The child at `index`; asserts on a bad index.
  Node* GetChild(int index) const;
  /// The first descendant reached by a path of child names ("Holder/Hand"), or nullptr.
  Node* Find(std::string_view path) const;
  Node* root();
  bool IsChildOf(const Node* ancestor) const;

  /// Moves this node under `parent` (nullptr: to the top of its scene). With `keepWorldPose` the world
  /// pose stays and the local pose is recomputed; otherwise the local pose stays. O(subtree).
  void SetParent(Node* parent, bool keepWorldPose = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  /// Grows whenever the world pose of this node changes (itself or an ancestor moved).
  uint32_t poseVersion() const { return poseVersion_; }

 private:
  friend class World;
  friend class SceneObject;
  friend class Cloner;
  friend class SceneLoader;
  void MarkDirty();
  void Update() const;
  std::vector<Node*>& SiblingList();

  SceneObject* owner_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{kIdentity};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{kIdentity};
  mutable Vec3 worldScale_{1};
  mutable bool dirty_ = true;
  uint32_t poseVersion_ = 1;
};

}  // namespace engine
