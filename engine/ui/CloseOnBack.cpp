#include "engine/ui/CloseOnBack.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"

namespace engine {

void CloseOnBack::Reflect(Reflector& r) {
  ReflectEvent(r, "onBack", onBack);
}

void CloseOnBack::OnEnable() {
  auto& s = UiContext::Current().backStack();
  std::erase_if(s, [this](const Ref<CloseOnBack>& r) { return !r.Get() || r.Get() == this; });
  s.emplace_back(this);
}

void CloseOnBack::OnDisable() {
  // The interface may have gone first at the end of a run; its stack went with it.
  if (UiContext* ui = UiContext::CurrentOrNull())
    std::erase_if(ui->backStack(), [this](const Ref<CloseOnBack>& r) { return !r.Get() || r.Get() == this; });
}

namespace {
/// The sort order of the layer `c` is drawn on (the nearest canvas above it).
int LayerOrder(const CloseOnBack& c) {
  for (const Node* n = &c.object().node(); n; n = n->parent()) {
    if (const auto* canvas = n->object().GetComponent<Canvas>()) return canvas->sortOrder;
  }
  return 0;
}
}  // namespace

CloseOnBack* CloseOnBack::Topmost() {
  // The highest layer wins; on one layer, the panel shown last.
  CloseOnBack* best = nullptr;
  int bestOrder = 0;
  for (const Ref<CloseOnBack>& r : UiContext::Current().backStack()) {
    CloseOnBack* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const int order = LayerOrder(*c);
    if (!best || order >= bestOrder) {
      best = c;
      bestOrder = order;
    }
  }
  return best;
}

bool CloseOnBack::GoBack() {
  CloseOnBack* top = Topmost();
  if (!top) return false;
  top->onBack.Invoke(&top->object());
  return true;
}

}  // namespace engine
