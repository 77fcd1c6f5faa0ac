#pragma once
// The toolkit's menu system: full-screen panels (menus) found by name under one manager, shown and
// hidden with reusable animated transitions (MenuTransitions.h), all closed at once on request,
// with touches blocked while a transition runs and an invisible mode shared by a chosen set of
// menus. The game's own screens do not use it; a layout can use it for its panels.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayoutEvent.h"
#include "toolkit/MenuTransitions.h"
#include "toolkit/Singleton.h"

namespace engine {
class FadeGroup;
class RectNode;
class SceneObject;
}  // namespace engine

namespace BrellowTools::Menus {

enum class States : int32_t { NotInit = 0, Hidden = 1, Hide = 2, Shown = 3, Show = 4 };

/// The part of a menu that transitions animate.
class Body : public engine::Component {
 public:
  engine::Ref<engine::RectNode> rectTransform;
  engine::Ref<engine::FadeGroup> canvasGroup;
  void Reflect(engine::Reflector& r) override;
};

class Menu : public engine::Component {
 public:
  States state = States::NotInit;
  engine::Ref<Transition> transitionIn;
  engine::Ref<Transition> transitionOut;
  bool showAtInit = false;
  engine::Ref<Body> body;
  engine::Ref<engine::FadeGroup> overrideCanvasGroup;
  bool invisibleMode = false;
  engine::LayoutEvent<> OnShowStartEvent, OnShowEndEvent, OnHideStartEvent, OnHideEndEvent;
  bool InInvisibleList = false;

  void Reflect(engine::Reflector& r) override;

  /// The name of the menu's node.
  const std::string& ID() const;
  States State() const { return state; }
  bool IsDisplayed() const {
    return state == States::Hide || state == States::Shown || state == States::Show;
  }
  bool IsShownOrAlmost() const { return state == States::Shown || state == States::Show; }
  bool IsHiddenOrAlmost() const { return state == States::Hidden || state == States::Hide; }
  Body* GetBody() const { return body.Get(); }
  bool InvisibleMode() const { return invisibleMode; }
  void SetInvisibleMode(bool pValue);

  /// Shown at once when `showAtInit`, else hidden.
  virtual void Initialize();
  void ShowImmediately(const std::function<void()>& callback = {}, bool closeShownMenus = false);
  /// Shows with `transition` (else the menu's, else the manager's; none: at once). A menu that is
  /// not hidden runs its show hooks and `callback` again and changes nothing else.
  void Show(std::function<void()> callback = {}, bool closeShownMenus = false,
            Transition* transition = nullptr, bool autoBlock = true);
  void HideImmediately(const std::function<void()>& callback = {});
  /// Hides with `transition` (else the menu's, else the manager's; none: at once). A menu that is
  /// not shown runs its hide hooks and `callback` at once and changes nothing else.
  void Hide(std::function<void()> callback = {}, Transition* transition = nullptr, bool autoBlock = true);

 protected:
  virtual void OnShowStart() {}
  virtual void OnShowEnd() {}
  virtual void OnHideStart() {}
  virtual void OnHideEnd() {}

 private:
  void RaiseShowStart();
  void RaiseShowEnd(const std::function<void()>& callback);
  void RaiseHideStart();
  void RaiseHideEnd(const std::function<void()>& callback);
};

class MenuManager : public Singleton<MenuManager> {
 public:
  static constexpr std::string_view singletonTypeName = "BrellowTools.Menus.MenuManager";
  static constexpr SingletonAttribute singletonAttribute{DontDestroyOnLoadMode::Enable,
                                                         MultipleInstanceMode::Replace,
                                                         AutoCreateMode::Disable, DestroyMode::SceneObject};
  /// The blocker's layer: above everything.
  static constexpr int32_t kBlockerSortOrder = 999999;

  engine::Ref<Transition> transitionIn;
  engine::Ref<Transition> transitionOut;

  void Reflect(engine::Reflector& r) override;
  /// Registers, then adds every menu of its own subtree (inactive ones too) and makes the blocker.
  void Awake() override;

  /// The menu with that ID; logs "Unable to find menu NAME!" and returns null when none.
  Menu* GetMenu(const std::string& name) const;
  template <class T>
  T* GetMenu() const {
    for (const auto& m : menusInList) {
      if (auto* t = dynamic_cast<T*>(m.Get())) return t;
    }
    return nullptr;
  }
  void AddMenu(Menu& menu);
  void RemoveMenu(Menu& menu);
  std::vector<Menu*> MenusAsList() const;
  std::vector<Menu*> DisplayedMenus() const;
  std::vector<Menu*> ShownOrAlmostMenus() const;
  std::vector<Menu*> HiddenOrAlmostMenus() const;
  void HideAllMenusImmediately();
  /// Hides every shown-or-almost menu (default transitions, touches blocked); `callback` once all
  /// have finished. With none shown the callback is never called.
  void HideAllMenus(std::function<void()> callback = {});

  bool InvisibleMode() const { return _invisibleMode; }
  void SetInvisibleMode(bool pValue);

  void Block();
  void Unblock(bool force = false);
  bool IsBlocked() const { return block > 0; }
  int32_t blockCount() const { return block; }
  engine::SceneObject* blocker() const { return _blocker.Get(); }

  /// Runs `routine` as the menu's one transition, stopping the one it had.
  void PlayTransition(Menu& menu, engine::Routine routine);
  /// Stops the menu's transition; its `end` is never called.
  void StopTransition(Menu& menu);
  Transition* TransitionIn() const { return transitionIn.Get(); }
  Transition* TransitionOut() const { return transitionOut.Get(); }

 private:
  std::map<std::string, engine::Ref<Menu>> menusInDictionnary;
  std::vector<engine::Ref<Menu>> menusInList;
  engine::Ref<engine::SceneObject> _blocker;
  int32_t block = 0;
  bool _invisibleMode = false;
  std::map<const Menu*, engine::RoutineHandle> _transitioners;
};

/// Registers the menu system's components and operations ("Menu.Show@path", "Menu.Hide@path",
/// "MenuManager.HideAllMenus").
void RegisterMenus();

}  // namespace BrellowTools::Menus
