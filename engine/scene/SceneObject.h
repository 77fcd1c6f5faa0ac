#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

class World;
struct Scene;

/// A named object of a scene: a node in the hierarchy plus its components, which it owns.
/// Created and destroyed only through the World.
class SceneObject : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Sets the layer of this object and of every descendant.
  void SetLayerRecursive(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating wakes and enables components that become live; deactivating disables them and
  /// stops their routines.
  void SetActive(bool active);

  Node& node() { return node_; }
  const Node& node() const { return node_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  /// Slash-separated names from the top of the hierarchy ("Level/Props/Chair").
  std::string Path() const;
  /// The same path written over `out` (nothing allocated once `out` has room).
  void PathInto(std::string& out) const;

  /// Adds a new component of type T; woken and enabled at once when the object is active.
  template <typename T>
  T* AddComponent() {
    T* c = new T();
    AddComponentRaw(c, TypeOf<T>());
    return c;
  }
  /// Adds a component made by a type record (loading); takes ownership.
  Component* AddComponentRaw(Component* component, const ComponentType& type);

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    }
  }
  /// First T on this object or its descendants (depth-first, in child order).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Node* child : node_.children()) {
      if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Node* child : node_.children()) child->object().GetComponentsInChildren<T>(out, includeInactive);
  }
  /// First T on this object or its nearest ancestor that has one.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Node* n = &node_; n; n = n->parent()) {
      const SceneObject& o = n->object();
      if (!includeInactive && !o.activeInHierarchy_) continue;
      if (T* t = o.GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Node;
  friend class Cloner;
  friend class SceneLoader;
  World* world_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool prototype_ = false;
  Node node_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t worldIndex_ = 0;
};

}  // namespace engine
