#include "engine/ui/CloseOnBack.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

std::vector<Ref<CloseOnBack>>& CloseOnBack::Stack() {
  static std::vector<Ref<CloseOnBack>> stack;
  return stack;
}

void CloseOnBack::Reflect(Reflector& r) { ReflectEvent(r, "onBack", onBack); }

void CloseOnBack::OnEnable() {
  auto& s = Stack();
  std::erase_if(s, [this](const Ref<CloseOnBack>& r) { return !r.Get() || r.Get() == this; });
  s.emplace_back(this);
}

void CloseOnBack::OnDisable() {
  std::erase_if(Stack(), [this](const Ref<CloseOnBack>& r) { return !r.Get() || r.Get() == this; });
}

CloseOnBack* CloseOnBack::Topmost() {
  auto& s = Stack();
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (CloseOnBack* c = it->Get(); c && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

bool CloseOnBack::GoBack() {
  CloseOnBack* top = Topmost();
  if (!top) return false;
  top->onBack.Invoke(&top->object());
  return true;
}

}  // namespace engine
