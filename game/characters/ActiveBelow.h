#pragma once
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace characters {

/// True when `pObject` and every object up to `pRoot` (itself or an ancestor) are active themselves:
/// what "active below the node" means while a freshly made template is still waking.
inline bool IsActiveBelow(const engine::SceneObject& pObject, const engine::SceneObject& pRoot) {
  for (const engine::Node* n = &pObject.node(); n; n = n->parent()) {
    if (!n->object().activeSelf()) return false;
    if (&n->object() == &pRoot) return true;
  }
  return false;
}

/// Every `T` on `pRoot` and below whose object is active below it, in hierarchy order.
template <typename T>
std::vector<engine::Ref<T>> ActiveBelow(const engine::SceneObject& pRoot) {
  std::vector<T*> found;
  pRoot.GetComponentsInChildren<T>(found, true);
  std::vector<engine::Ref<T>> out;
  for (T* t : found) {
    if (t->enabled() && IsActiveBelow(t->object(), pRoot)) out.emplace_back(t);
  }
  return out;
}

/// `pRoot` and every node below it that is active below it, in hierarchy order.
inline void ActiveNodesBelow(engine::SceneObject& pRoot, engine::SceneObject& pTop,
                             std::vector<engine::Ref<engine::SceneObject>>& pOut) {
  if (!IsActiveBelow(pRoot, pTop)) return;
  pOut.emplace_back(&pRoot);
  for (engine::Node* child : pRoot.node().children()) ActiveNodesBelow(child->object(), pTop, pOut);
}

}  // namespace characters
