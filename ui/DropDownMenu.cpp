#include "ui/DropDownMenu.h"

#include "engine/scene/Reflect.h"
#include "engine//core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/RectNode.h"

using namespace engine;

void DropDownMenu::Reflect(Reflector& r) {
  r.Field("dropDownBtn", dropDownBtn);
  r.Field("itemsContainer", itemsContainer);
  r.Field("spaceBetweenItems", spaceBetweenItems);
}

void DropDownMenu::Start() {
  SceneObject* container = itemsContainer.Get();
  if (!container) {
    Log::Warning("DropDownMenu '" + object().Path() + "': no items container");
    return;
  }
  for (Node* child : container->node().children()) {
    if (auto* rect = child->object().GetComponent<RectNode>()) _items.emplace_back(rect);
  }
  container->SetActive(false);
  for (auto& item : _items) {
    if (RectNode* rect = item.Get()) rect->anchoredPosition = {0, 0};
  }
}

void DropDownMenu::OnDestroy() {
  Tweens& tweens = Tweens::Instance();
  if (SceneObject* b = dropDownBtn.Get()) tweens.Kill(&b->node());
  for (auto& item : _items) {
    if (RectNode* rect = item.Get()) tweens.Kill(rect);
  }
}

bool DropDownMenu::isOpen() const {
  const SceneObject* container = itemsContainer.Get();
  return container && container->activeSelf();
}

void DropDownMenu::OnClick() {
  SceneObject* button = dropDownBtn.Get();
  SceneObject* container = itemsContainer.Get();
  if (!button || !container) return;
  Tweens& tweens = Tweens::Instance();
  Node* node = &button->node();
  // The button turning marks the transition: presses meanwhile are dropped.
  if (tweens.IsTweening(node)) return;
  Ref<SceneObject> btn(button);
  auto get = [btn] { return btn ? btn->node().localRotation() : Quat(kIdentity); };
  auto set = [btn](const Quat& q) {
    if (SceneObject* b = btn.Get()) b->node().SetLocalRotation(q);
  };
  const bool open = !container->activeSelf();
  if (open) container->SetActive(true);
  TweenHandle turn = tweens.ToEuler(node, get, set, Vec3(0, 0, open ? kOpenAngle : 0.0f), kSeconds)
                         .SetEase(open ? Ease::OutBack : Ease::InBack);
  if (!open) {
    Ref<SceneObject> box(container);
    turn.OnComplete([box] {
      if (SceneObject* c = box.Get()) c->SetActive(false);
    });
  }
  for (size_t i = 0; i < _items.size(); ++i) {
    RectNode* rect = _items[i].Get();
    if (!rect) continue;
    Ref<RectNode> item(rect);
    const float y = open ? -static_cast<float>(i + 1) * spaceBetweenItems : 0.0f;
    tweens
        .To(rect, [item] { return item ? item->anchoredPosition.y : 0.0f; },
            [item](float v) {
              if (RectNode* r = item.Get()) r->anchoredPosition.y = v;
            },
            y, kSeconds)
        .SetEase(open ? Ease::OutBack : Ease::InBack);
  }
}

void RegisterDropDownMenu() {
  RegisterComponent<DropDownMenu>("DropDownMenu");
  Bindings::Register("DropDownMenu.OnClick", [](const BindingCall& pCall) {
    DropDownMenu* menu = pCall.target ? pCall.target->GetComponentInParent<DropDownMenu>(true) : nullptr;
    if (menu) menu->OnClick();
    else Log::Warning("DropDownMenu.OnClick: no drop-down menu at or above the control");
  });
}
