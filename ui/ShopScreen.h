#pragma once
// One shop screen, the same for both shops: a paged grid of cells (one per thing sold), one cell
// selected with its preview above the grid, the action groups that make sense for it, and the coin
// buttons that show the shop's price. The catalogue (throwables) or the roster (looks) owns what is
// owned and the price; the screen lays the cells out, keeps one selected, shows its preview and acts
// on the presses of its action buttons. What differs between the two shops (what is sold, the
// preview's own parts, which actions are offered) is the shop's own class, which derives from
// `ShopScreen<ItsClass, Cell, Page>`, supplies:
//   kFields (the layout's names of the shared fields), kPerPage, kSetupOp, kSelectOp, kPriceOp,
//   kEmptyError (null: an empty shop is no error), bool CanBuild(), void BuildCells(),
//   void AfterBuild(), SceneObject* PulseNode(), std::string_view TypeName(const Cell&),
//   void ShowPreview(Cell&), void RefreshActions(const Cell*, const Page*), void ReflectOwn(Reflector&).
// Both shops open inside one frame (their common root, the main layers, the banner): the `ShopHost`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "ui/ShopCell.h"

namespace engine {
class HorizontalLayout;
class Node;
class PagedScrollView;
class ParticleSystem;
class RectNode;
class Text;
}  // namespace engine
class ShopBtn;

/// The frame both shops open in: shows or hides their common root and switches the main layers and
/// the banner the other way.
class ShopHost {
 public:
  virtual void OpenShop() = 0;
  virtual void CloseShop() = 0;

 protected:
  ~ShopHost() = default;
};

/// The layout's names of the fields both shops have (their words differ).
struct ShopFieldNames {
  const char* screen;
  const char* actionBtns;
  const char* scrollSnap;
  const char* samplePage;
  const char* contentLayoutGroup;
  const char* upgradeFX;
  const char* lockImg;
  const char* skinContainer;
  const char* previewNameTxt;
};

/// What both shops do the same way, on plain objects (ShopScreen.cpp).
namespace shop {
/// Seconds the preview takes to turn once.
constexpr float kPreviewTurnSeconds = 8.0f;
/// Seconds after an action before the action groups are redrawn (presses wait for it).
constexpr float kBtnsDelay = 0.25f;

void Show(engine::SceneObject* pObject, bool pShown);
/// The endless in-out-sine pulse of a preview node while its shop is open, and its end.
void Pulse(engine::SceneObject* pNode);
void StopPulse(engine::SceneObject* pNode);
/// The preview turns slowly about the vertical while its shop is open.
void Turn(engine::SceneObject* pNode);
/// Destroys every child of `pContainer` and puts a copy of `pSource` there (none: left empty).
engine::SceneObject* ReplacePreview(engine::SceneObject* pContainer, const engine::SceneObject* pSource);
void PlayFX(engine::ParticleSystem* pFX);
void GoToPage(engine::PagedScrollView* pView, int32_t pPage);
/// Takes the template page out of the view and sets the view's page step to (layout spacing / page
/// width) + 1; returns where the pages go (the layout, else the template's parent).
engine::Node* PreparePages(engine::PagedScrollView& pView, engine::HorizontalLayout* pLayout,
                           engine::SceneObject& pSamplePage, const engine::RectNode* pPageRect);
/// A copy of the template page under `pParent`, named "Page{pIndex}" and added to the view.
engine::SceneObject* AddPage(engine::PagedScrollView& pView, engine::SceneObject& pSamplePage,
                             engine::Node* pParent, int32_t pIndex);
/// Every coin button of `pBtns` (not the rewarded ones) shows `pPrice`.
void UpdatePrices(const std::vector<engine::Ref<ShopBtn>>& pBtns, int32_t pPrice);
/// Runs `pRefresh` after `pSeconds` of unscaled time while `pOwner` lives.
void After(engine::Component& pOwner, float pSeconds, std::function<void()> pRefresh);
}  // namespace shop

template <class Kind, class Cell, class Page>
class ShopScreen {
 public:
  // ---- set in the layout
  engine::Ref<engine::SceneObject> screen;
  /// The action buttons (unlock, upgrade; each with a coin and a rewarded variant).
  std::vector<engine::Ref<ShopBtn>> actionBtns;
  engine::Ref<engine::PagedScrollView> scrollSnap;
  engine::Ref<Page> samplePage;
  engine::Ref<engine::HorizontalLayout> contentLayoutGroup;
  engine::Ref<engine::ParticleSystem> upgradeFX;
  engine::Ref<engine::SceneObject> lockImg;
  engine::Ref<engine::SceneObject> skinContainer;
  /// Names the selected cell's kind under the preview.
  engine::Ref<engine::Text> previewNameTxt;

  void Reflect(engine::Reflector& r);

  /// Opens the shop in its frame; its preview pulses and turns.
  void Open();
  void Close();
  /// Builds the shop once (its screen open meanwhile): kPerPage cells a page, made by the shop's
  /// BuildCells, the owned ones shown owned, the first selected.
  void Build();

  /// Makes `pSelected` the selected cell: its tint, the preview, and the action groups redrawn.
  void Select(Cell* pSelected);

  /// The preview of the selected cell: its name, then its look or the padlock.
  void UpdatePreview();

  /// Redraws the action groups on the next update, or after 0.25 s with `pWaitForBtnAnim`; presses
  /// are ignored until then.
  void UpdateBtns(bool pWaitForBtnAnim);

  /// Every coin button shows `pPrice` (the catalogue or the roster calls it after a payment).
  void UpdatePrice(int32_t pPrice);

  Cell* selected() const { return _selected.Get(); }
  /// Every cell, in shop order.
  const std::vector<engine::Ref<Cell>>& cells() const { return _cells; }
  /// An action's redraw of the action groups is pending (presses are ignored meanwhile).
  bool btnsPending() const { return _btnAnimating; }
  /// The price last shown.
  int32_t price() const { return _price; }

 protected:
  ShopScreen(engine::Component& pOwner, ShopHost& pHost) : _owner(pOwner), _host(pHost) {}

  /// The `pIndex`th cell of the build, named `pName`: a new page comes first for every kPerPage-th
  /// one. Null when it cannot be made (the build goes on).
  Cell* NewCell(int32_t pIndex, const std::string& pName);
  /// The page NewCell put its last cell on.
  Page* currentPage() const { return _page; }

  /// An action of the selected cell's page (an unlock, an upgrade), traced as `pOp`: ignored while the
  /// action groups wait for their redraw; then the groups, the preview and the page in view follow.
  template <class Action>
  void Act(const char* pOp, bool pWithRewarded, Action pAction);

  /// A cell became owned or went up a tier: it is selected and the shop's effect plays.
  void Acquired(Cell* pCell);

 private:
  Kind& kind() { return static_cast<Kind&>(*this); }

  engine::Component& _owner;
  ShopHost& _host;
  std::vector<engine::Ref<Cell>> _cells;
  engine::Ref<Cell> _selected;
  bool _btnAnimating = false;
  bool _acting = false;  // an action press is being acted on
  int32_t _price = 0;
  // While building: where pages go, the page being filled and the pages made.
  engine::Node* _pageParent = nullptr;
  Page* _page = nullptr;
  int32_t _pages = 0;
};
