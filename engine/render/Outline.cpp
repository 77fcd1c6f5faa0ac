/*
 * Finds the mesh renderers below an object and queues an outline for those that have geometry.
 * Refresh stores them as Ref handles, and Collect looks each handle up again for every drawing.
 */
#include "engine/render/Outline.h"

#include "engine/render/MeshRendererBase.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Same order as the enumerators of Mode; keep the two in step.
constexpr std::string_view kModeNames[] = {"OutlineAll", "OutlineVisible"};
}

void Outline::Reflect(Reflector& r) {
  r.Enum("mode", mode, kModeNames);
  r.Field("color", color);
  r.Field("width", width);
}

void Outline::OnEnable() {
  Refresh();
  AttachToRenderer();
}

void Outline::Refresh() {
  // One buffer for every outline (main thread): a prop cracking mid-play refreshes its outline.
  static std::vector<MeshRendererBase*> found;
  found.clear();
  object().GetComponentsInChildren<MeshRendererBase>(found, true);
  renderers_.assign(found.begin(), found.end());
}

void Outline::Collect(DrawQueue& queue) {
  for (const Ref<MeshRendererBase>& ref : renderers_) {
    MeshRendererBase* r = ref.Get();
    // Tested here rather than in Refresh, so a gathered renderer that is disabled and enabled
    // again regains its outline.
    if (r == nullptr || !r->isActiveAndEnabled()) continue;
    OutlineItem item;
    if (!r->OutlineGeometry(item)) continue;
    item.color = color;
    item.width = width;
    item.throughWalls = mode == Mode::OutlineAll;
    queue.AddOutline(item);
  }
}

}  // namespace engine
