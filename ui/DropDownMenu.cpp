/*
 * Folds and unfolds a column of items with tweens. Start() gathers the items and hides their
 * container, whose active flag then serves as the open state. OnClick() flips that state, turning
 * the button and sliding the items over the same time, and the button's turn also acts as the lock
 * against further presses.
 */
#include "ui/DropDownMenu.h"

#include "engine//core/Log.h"
#include "engine/scene/Reflect.h"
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
    // Children without a RectNode are left out and take up no step in the column.
    if (auto* rect = child->object().GetComponent<RectNode>()) _items.emplace_back(rect);
  }
  container->SetActive(false);
  for (auto& item : _items) {
    if (RectNode* rect = item.Get()) rect->anchoredPosition = {0, 0};
  }
}

// Stays true while the menu is closing, because the container is hidden at the end of the turn.
bool DropDownMenu::isOpen() const {
  const SceneObject* container = itemsContainer.Get();
  return container && container->activeSelf();
}

void DropDownMenu::OnClick() {
  SceneObject* button = dropDownBtn.Get();
  SceneObject* container = itemsContainer.Get();
  if (!button || !container) return;
  Tweens& tweens = Tweens::Current();
  Node* node = &button->node();
  // The button turning marks the transition: presses meanwhile are dropped.
  if (tweens.IsTweening(node)) return;
  const bool open = !container->activeSelf();
  if (open) container->SetActive(true);
  TweenHandle turn = tweens
                         .ToEuler(
                             {node, *button}, [node] { return node->localRotation(); },
                             [node](const Quat& q) { node->SetLocalRotation(q); },
                             Vec3(0, 0, open ? kOpenAngle : 0.0f), kSeconds)
                         .SetEase(open ? Ease::OutBack : Ease::InBack);
  if (!open) {
    // The container must stay active while the items slide back, so hiding waits for the turn to
    // finish. The handle covers a container destroyed in the meantime.
    Ref<SceneObject> box(container);
    turn.OnComplete([box] {
      if (SceneObject* c = box.Get()) c->SetActive(false);
    });
  }
  for (size_t i = 0; i < _items.size(); ++i) {
    RectNode* rect = _items[i].Get();
    if (!rect) continue;
    // Counting from i + 1 keeps the first item clear of the button: with a spacing of 120, items
    // 0, 1 and 2 stop at -120, -240 and -360.
    const float y = open ? -static_cast<float>(i + 1) * spaceBetweenItems : 0.0f;
    tweens
        .To(
            {rect, *rect}, [rect] { return rect->anchoredPosition.y; },
            [rect](float v) { rect->anchoredPosition.y = v; }, y, kSeconds)
        .SetEase(open ? Ease::OutBack : Ease::InBack);
  }
}

void RegisterDropDownMenu() {
  RegisterComponent<DropDownMenu>("DropDownMenu");
  Bindings::Current().Register(
      "DropDownMenu.OnClick",
      [](const BindingCall& pCall) {
        // Searching upward from the pressed control finds its own menu, so several menus can share
        // this one binding.
        DropDownMenu* menu = pCall.target ? pCall.target->GetComponentInParent<DropDownMenu>(true) : nullptr;
        if (menu)
          menu->OnClick();
        else
          Log::Warning("DropDownMenu.OnClick: no drop-down menu at or above the control");
      },
      0);
}
