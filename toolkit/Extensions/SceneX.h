#pragma once
// Scene-object, component and hierarchy extensions of the toolkit. Stateless; main thread.
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace BrellowTools {

namespace ComponentX {
/// Copies every described field of `other` into `comp` when both are of exactly the same type;
/// a field whose copy fails is skipped after logging "GetCopyOf error". Returns `comp` as T, or null
/// when the types differ or it is not a T.
engine::Component* CopyFieldsOfRaw(engine::Component& comp, const engine::Component& other);
template <class T>
T* CopyFieldsOf(engine::Component& comp, const engine::Component& other) {
  return dynamic_cast<T*>(CopyFieldsOfRaw(comp, other));
}
}  // namespace ComponentX

namespace ObjectX {
/// Schedules `obj` for destruction at the end of the frame (`forceImmediate` changes nothing) and
/// returns null, for `x = SafeDestroy(x)`.
template <class T>
T* SafeDestroy(T* obj, bool forceImmediate = false) {
  (void)forceImmediate;
  if (obj) engine::World::Current().Destroy(obj);
  return nullptr;
}
}  // namespace ObjectX

namespace SceneObjectX {
/// The object's layer, and with `recursively` every descendant's, depth first.
void SetLayer(engine::SceneObject& object, int layer, bool recursively);
template <class T>
T* GetOrAddComponent(engine::SceneObject& object) {
  if (T* t = object.GetComponent<T>()) return t;
  return object.AddComponent<T>();
}
template <class T>
T* CopyComponent(engine::SceneObject& object, const T& componentToCopy) {
  T* added = object.AddComponent<T>();
  return ComponentX::CopyFieldsOf<T>(*added, componentToCopy);
}
/// Of all active T, the one nearest `center` (the first found wins ties); null when none.
template <class T>
T* FindClosestObjectsOfType(engine::Vec3 center) {
  T* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (T* t : engine::World::Current().FindAll<T>()) {
    if (!t->isActiveAndEnabled()) continue;
    const engine::Vec3 d = t->object().node().position() - center;
    const float sq = glm::dot(d, d);
    if (sq < bestDistance) {
      bestDistance = sq;
      best = t;
    }
  }
  return best;
}
}  // namespace SceneObjectX

namespace SceneNodeX {
std::vector<engine::Node*> GetOnlyChildren(engine::Node& container);
template <class T>
std::vector<engine::Node*> GetOnlyChildrenOfType(engine::Node& container) {
  std::vector<engine::Node*> out;
  for (engine::Node* c : container.children()) {
    if (c->object().GetComponent<T>()) out.push_back(c);
  }
  return out;
}
void SafeDestroyChildren(engine::Node& container, bool forceImmediate = false);
template <class T>
void SafeDestroyChildrenOfType(engine::Node& container, bool forceImmediate = false) {
  for (engine::Node* c : GetOnlyChildrenOfType<T>(container))
    ObjectX::SafeDestroy(&c->object(), forceImmediate);
}
}  // namespace SceneNodeX

}  // namespace BrellowTools
