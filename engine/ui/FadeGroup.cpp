/*
 * Combines the fade groups from an object up to its root: alphas multiply, and a single false flag
 * makes the result false.
 */
#include "engine/ui/FadeGroup.h"

namespace engine {

GroupState GroupStateOf(const SceneObject& object) {
  GroupState s;
  for (const Node* n = &object.node(); n; n = n->parent()) {
    const auto* g = n->object().GetComponent<FadeGroup>();
    // A disabled group is skipped whole, so its `ignoreParentGroups` does not stop the walk.
    if (!g || !g->isActiveAndEnabled()) continue;
    s.alpha *= Clamp01(g->alpha);
    s.interactable = s.interactable && g->interactable;
    s.blocksTouches = s.blocksTouches && g->blocksTouches;
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace engine
