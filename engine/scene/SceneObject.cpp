/*
 * Keeps the state of scene objects and their components, and leaves the consequences of a change
 * to the World: a new active or enabled flag is stored first, then the World refreshes what
 * depends on it. Components reach their node, name and world through owner_, so they must have
 * been added to an object before those are used.
 */
#include "engine/scene/SceneObject.h"

#include <cassert>

#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), node_(this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer & 31;
}

void SceneObject::SetLayerRecursive(int layer) {
  SetLayer(layer);
  for (Node* c : node_.children()) c->object().SetLayerRecursive(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActive(*this);
}

std::string SceneObject::Path() const {
  std::string p;
  PathInto(p);
  return p;
}

void SceneObject::PathInto(std::string& out) const {
  size_t length = name_.size();
  for (const Node* n = node_.parent(); n; n = n->parent()) length += n->object().name().size() + 1;
  // Sized once, then filled from the end. For "A/B" the length is 3: B goes to index 2, the slash
  // to 1 and A to 0.
  out.resize(length);
  // From the object up to its root, each name written before the one below it.
  size_t end = length;
  for (const Node* n = &node_; n; n = n->parent()) {
    const std::string& name = n->object().name();
    end -= name.size();
    out.replace(end, name.size(), name);
    if (end > 0) out[--end] = '/';
  }
}

Component* SceneObject::AddComponentRaw(Component* component, const ComponentType& type) {
  component->owner_ = this;
  component->type_ = &type;
  components_.emplace_back(component);
  world_->OnComponentAdded(*this, *component);
  return component;
}

Node& Component::node() const {
  return owner_->node();
}
const std::string& Component::name() const {
  return owner_->name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->world().RefreshLive(*this);
}

}  // namespace engine
