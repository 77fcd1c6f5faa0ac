/*
 * Moves menus between hidden and shown, and keeps the manager that lists them and blocks touches
 * meanwhile. Show and Hide set an in-between state, raise the start hooks, count up the blocker
 * and hand the rest to a Transition, whose end callback sets the final state, counts the blocker
 * down and raises the end hooks. The transition's routine comes back to
 * MenuManager::PlayTransition, which holds one routine per menu. A menu leaves NotInit in
 * Initialize, which AddMenu calls, and Show starts a transition only from Hidden.
 */
#include "toolkit/Menu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiImage.h"
#include "toolkit/MenuTransitions.h"

namespace BrellowTools::Menus {

using engine::Reflector;

void Body::Reflect(Reflector& r) {
  r.Field("rectTransform", rectTransform);
  r.Field("canvasGroup", canvasGroup);
}

// ---- Menu

void Menu::Reflect(Reflector& r) {
  // `state` and `invisibleMode` are left out because they are set at run time.
  r.Field("transitionIn", transitionIn);
  r.Field("transitionOut", transitionOut);
  r.Field("showAtInit", showAtInit);
  r.Field("body", body);
  r.Field("overrideCanvasGroup", overrideCanvasGroup);
  engine::ReflectEvent(r, "OnShowStartEvent", OnShowStartEvent);
  engine::ReflectEvent(r, "OnShowEndEvent", OnShowEndEvent);
  engine::ReflectEvent(r, "OnHideStartEvent", OnHideStartEvent);
  engine::ReflectEvent(r, "OnHideEndEvent", OnHideEndEvent);
  r.Field("InInvisibleList", InInvisibleList);
}

const std::string& Menu::ID() const {
  return object().name();
}

void Menu::SetInvisibleMode(bool pValue) {
  invisibleMode = pValue;
  // Writes to a field other than the body's canvasGroup, which the transitions fade, and leaves
  // `state` alone: an invisible menu still counts as shown.
  if (engine::FadeGroup* g = overrideCanvasGroup.Get()) g->alpha = pValue ? 0.0f : 1.0f;
}

void Menu::Initialize() {
  if (showAtInit) {
    ShowImmediately({}, false);
  } else {
    // Set directly, without HideImmediately, so starting out hidden raises no hide hooks or
    // events.
    state = States::Hidden;
    object().SetActive(false);
  }
}

void Menu::RaiseShowStart() {
  OnShowStart();
  OnShowStartEvent.Invoke(&object());
}
void Menu::RaiseShowEnd(const std::function<void()>& callback) {
  // The caller's callback comes first, then the subclass hook, then the layout event.
  if (callback) callback();
  OnShowEnd();
  OnShowEndEvent.Invoke(&object());
}
void Menu::RaiseHideStart() {
  OnHideStart();
  OnHideStartEvent.Invoke(&object());
}
void Menu::RaiseHideEnd(const std::function<void()>& callback) {
  if (callback) callback();
  OnHideEnd();
  OnHideEndEvent.Invoke(&object());
}

void Menu::ShowImmediately(const std::function<void()>& callback, bool closeShownMenus) {
  if (closeShownMenus) {
    // This menu may be among those hidden; it is shown again just below, with its hide hooks
    // already run.
    if (MenuManager* m = MenuManager::Instance()) m->HideAllMenusImmediately();
  }
  state = States::Shown;
  object().SetActive(true);
  RaiseShowStart();
  RaiseShowEnd(callback);
}

void Menu::HideImmediately(const std::function<void()>& callback) {
  state = States::Hidden;
  // The hide hooks run on a menu that is already inactive, whereas Hide raises its start hooks
  // while the menu is still active.
  object().SetActive(false);
  RaiseHideStart();
  RaiseHideEnd(callback);
}

void Menu::Show(std::function<void()> callback, bool closeShownMenus, Transition* transition,
                bool autoBlock) {
  MenuManager* manager = MenuManager::Instance();
  if (closeShownMenus && manager) manager->HideAllMenus({});
  // Show, Shown, Hide and NotInit all end here, so a call made during a hide does not turn the
  // hide round.
  if (state != States::Hidden) {
    RaiseShowStart();
    RaiseShowEnd(callback);
    return;
  }
  Transition* t = transition ? transition : transitionIn.Get();
  if (!t && manager) t = manager->TransitionIn();
  if (!t) {
    ShowImmediately(callback, false);
    return;
  }
  // Set before the hooks, so a Show called from within OnShowStart takes the branch above and
  // cannot start a second transition.
  state = States::Show;
  RaiseShowStart();
  // Active before Play, because AnimationParameterTransition looks for animators among active
  // objects only.
  object().SetActive(true);
  if (autoBlock && manager) manager->Block();
  // Held as a Ref, not a pointer, since the menu may be gone by the time the transition ends.
  engine::Ref<Menu> self(this);
  t->Play(*this, [self, autoBlock, callback = std::move(callback)] {
    Menu* m = self.Get();
    if (!m) return;
    // The state is final and this block released before the callback runs, so the callback can
    // call Hide at once and have it animate.
    m->state = States::Shown;
    if (autoBlock) {
      if (MenuManager* mm = MenuManager::Instance()) mm->Unblock(false);
    }
    m->RaiseShowEnd(callback);
  });
}

void Menu::Hide(std::function<void()> callback, Transition* transition, bool autoBlock) {
  // Only a fully shown menu animates out; one still in Show just runs its hooks and callback.
  if (state != States::Shown) {
    RaiseHideStart();
    RaiseHideEnd(callback);
    return;
  }
  MenuManager* manager = MenuManager::Instance();
  Transition* t = transition ? transition : transitionOut.Get();
  if (!t && manager) t = manager->TransitionOut();
  if (!t) {
    HideImmediately(callback);
    return;
  }
  state = States::Hide;
  RaiseHideStart();
  if (autoBlock && manager) manager->Block();
  engine::Ref<Menu> self(this);
  engine::Ref<Transition> used(t);
  t->Play(*this, [self, used, autoBlock, callback = std::move(callback)] {
    Menu* m = self.Get();
    if (!m) return;
    m->state = States::Hidden;
    m->object().SetActive(false);
    // Puts back the pose the hide began with, after deactivation so that it is not seen. A fade
    // from 1 to 0 would otherwise leave alpha 0, and a later show that only moves the body would
    // bring up an invisible menu.
    if (Transition* tr = used.Get()) tr->SetToFrom(*m);
    if (autoBlock) {
      if (MenuManager* mm = MenuManager::Instance()) mm->Unblock(false);
    }
    m->RaiseHideEnd(callback);
  });
}

// ---- MenuManager

void MenuManager::Reflect(Reflector& r) {
  r.Field("transitionIn", transitionIn);
  r.Field("transitionOut", transitionOut);
}

void MenuManager::Awake() {
  Singleton::Awake();
  // Singleton::Awake may have marked this instance for destruction; it must then not take over
  // menus or make a blocker.
  if (isDestroying() || object().isDestroying()) return;
  std::vector<Menu*> found;
  object().GetComponentsInChildren<Menu>(found, true);
  for (Menu* m : found) AddMenu(*m);
  // The blocker: a transparent full-screen catcher on a layer above everything, shown while blocked.
  engine::World& world = object().world();
  engine::SceneObject* b = world.CreateObject("Blocker", &object().node());
  b->AddComponent<engine::Canvas>()->sortOrder = kBlockerSortOrder;
  b->AddComponent<engine::RectNode>()->Stretch();
  auto* img = b->AddComponent<engine::UiImage>();
  img->color = engine::Color{0, 0, 0, 0};
  img->raycastTarget = true;
  b->SetActive(false);
  _blocker = b;
}

Menu* MenuManager::GetMenu(const std::string& name) const {
  auto it = menusInDictionnary.find(name);
  // An entry whose menu has been destroyed counts as not found.
  if (it == menusInDictionnary.end() || !it->second.Get()) {
    engine::Log::Error("Unable to find menu " + name + "!");
    return nullptr;
  }
  return it->second.Get();
}

void MenuManager::AddMenu(Menu& menu) {
  const std::string& id = menu.ID();
  // A name is free again once its menu is destroyed. A living duplicate is turned away before
  // Initialize, so it stays in NotInit and in neither collection.
  if (auto it = menusInDictionnary.find(id); it != menusInDictionnary.end() && it->second.Get()) {
    engine::Log::Error("MenuManager: two menus are named '" + id + "'; menu names must be unique");
    return;
  }
  menusInDictionnary[id] = &menu;
  menusInList.emplace_back(&menu);
  if (auto* rn = menu.object().GetComponent<engine::RectNode>()) rn->anchoredPosition = {0, 0};
  // Last, because a menu with `showAtInit` raises its show hooks here, and by now they can find it
  // through GetMenu.
  menu.Initialize();
}

void MenuManager::RemoveMenu(Menu& menu) {
  // Also sweeps out references to destroyed menus.
  std::erase_if(menusInList, [&](const engine::Ref<Menu>& m) { return m.Get() == &menu || !m.Get(); });
  // The map is searched by the current name, so a menu must keep its name while registered. The
  // pointer check stops a rejected duplicate from removing the entry of the menu that holds the
  // name.
  if (auto it = menusInDictionnary.find(menu.ID());
      it != menusInDictionnary.end() && it->second.Get() == &menu) {
    menusInDictionnary.erase(it);
  }
}

// In the order of AddMenu, with destroyed menus skipped. The result is a copy, so changing a
// menu's state while walking it does not disturb the loop.
std::vector<Menu*> MenuManager::MenusAsList() const {
  std::vector<Menu*> out;
  for (const auto& m : menusInList) {
    if (Menu* p = m.Get()) out.push_back(p);
  }
  return out;
}
std::vector<Menu*> MenuManager::DisplayedMenus() const {
  std::vector<Menu*> out;
  for (Menu* m : MenusAsList()) {
    if (m->IsDisplayed()) out.push_back(m);
  }
  return out;
}
std::vector<Menu*> MenuManager::ShownOrAlmostMenus() const {
  std::vector<Menu*> out;
  for (Menu* m : MenusAsList()) {
    if (m->IsShownOrAlmost()) out.push_back(m);
  }
  return out;
}
std::vector<Menu*> MenuManager::HiddenOrAlmostMenus() const {
  std::vector<Menu*> out;
  for (Menu* m : MenusAsList()) {
    if (m->IsHiddenOrAlmost()) out.push_back(m);
  }
  return out;
}

void MenuManager::HideAllMenusImmediately() {
  for (Menu* m : ShownOrAlmostMenus()) m->HideImmediately();
}

void MenuManager::HideAllMenus(std::function<void()> callback) {
  const std::vector<Menu*> shown = ShownOrAlmostMenus();
  // The full count is set before the first Hide, because a Hide without a transition calls back at
  // once: with three menus, counting up inside the loop could reach zero after the first. Both
  // values are shared because the callbacks can outlive this call.
  auto left = std::make_shared<int>(static_cast<int>(shown.size()));
  auto cb = std::make_shared<std::function<void()>>(std::move(callback));
  for (Menu* m : shown) {
    m->Hide(
        [left, cb] {
          if (--*left <= 0 && *cb) {
            // Moved out and cleared before the call, so it runs only once even if it leads back
            // here.
            auto once = std::move(*cb);
            *cb = nullptr;
            once();
          }
        },
        nullptr, true);
  }
}

void MenuManager::SetInvisibleMode(bool pValue) {
  if (pValue == _invisibleMode) return;
  _invisibleMode = pValue;
  for (Menu* m : MenusAsList()) {
    // Reaches only menus registered now that have opted in.
    if (m->InInvisibleList) m->SetInvisibleMode(pValue);
  }
}

void MenuManager::Block() {
  // Counted, because several transitions can overlap: three menus hiding together raise it to 3,
  // and touches stay blocked until the last one ends.
  ++block;
  if (engine::SceneObject* b = _blocker.Get()) b->SetActive(true);
}

void MenuManager::Unblock(bool force) {
  --block;
  if (block <= 0 || force) {
    // Keeps the count from going negative: after a surplus Unblock the next Block still brings it
    // to 1. With `force` all outstanding blocks are dropped.
    block = 0;
    if (engine::SceneObject* b = _blocker.Get()) b->SetActive(false);
  }
}

void MenuManager::PlayTransition(Menu& menu, engine::Routine routine) {
  StopTransition(menu);
  // Stored before the routine's first step: a transition that ends at once may start the next.
  engine::RoutineHandle h = engine::Routines::Start(*this, std::move(routine));
  // A routine that finished within Start is not recorded. Other entries stay after their routine
  // ends, until the next play or stop for that menu.
  if (engine::Routines::IsRunning(h)) _transitioners[&menu] = h;
}

void MenuManager::StopTransition(Menu& menu) {
  auto it = _transitioners.find(&menu);
  if (it == _transitioners.end()) return;
  // Copied out first, since erase invalidates the iterator.
  engine::RoutineHandle h = it->second;
  _transitioners.erase(it);
  engine::Routines::Stop(h);
}

void RegisterMenus() {
  engine::RegisterComponent<Body>("MenuBody");
  engine::RegisterComponent<Menu>("Menu");
  engine::RegisterComponent<MenuManager>("MenuManager");
  RegisterMenuTransitions();
  auto onMenu = [](const char* name, auto fn) {
    // `name` is captured as a pointer, so it must be a string literal or otherwise outlive the
    // binding.
    engine::Bindings::Current().Register(
        std::string("Menu.") + name,
        [name, fn](const engine::BindingCall& call) {
          Menu* m = call.target ? call.target->GetComponent<Menu>() : nullptr;
          if (m)
            fn(*m);
          else
            engine::Log::Warning(std::string("Menu.") + name + ": the target (@path) is not a menu");
        },
        0);
  };
  // Called with the defaults: other menus stay open and touches are blocked during the transition.
  onMenu("Show", [](Menu& m) { m.Show(); });
  onMenu("Hide", [](Menu& m) { m.Hide(); });
  engine::Bindings::Current().Register(
      "MenuManager.HideAllMenus",
      [](const engine::BindingCall&) {
        if (MenuManager* m = MenuManager::Instance()) m->HideAllMenus();
      },
      0);
}

}  // namespace BrellowTools::Menus
