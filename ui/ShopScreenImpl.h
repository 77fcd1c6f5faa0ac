/*
 * Runs a shop from its build to its presses, leaving what is sold to the Kind class it calls
 * through kind(). Build opens the screen, lets Kind make its cells through NewCell, selects the
 * first and closes again. After that each change goes through Select or Act, which update the
 * preview at once and the action groups later through UpdateBtns. Two flags order this:
 * _btnAnimating marks a pending redraw and blocks presses, and _acting keeps a selection made
 * inside an action from scheduling a redraw of its own.
 */
#pragma once
// The bodies of ShopScreen's operations, included by the two shops' own files only (each
// instantiates the template for itself), so the screens' headers stay light.
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "ui/ShopBtn.h"
#include "ui/ShopScreen.h"
#include "ui/UiTrace.h"

template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::Reflect(engine::Reflector& r) {
  // Both shops reflect into the same component, so each supplies its own field names to keep its
  // values apart.
  const ShopFieldNames& n = Kind::kFields;
  r.Field(n.screen, screen);
  r.Field(n.actionBtns, actionBtns);
  r.Field(n.scrollSnap, scrollSnap);
  r.Field(n.samplePage, samplePage);
  r.Field(n.contentLayoutGroup, contentLayoutGroup);
  r.Field(n.upgradeFX, upgradeFX);
  r.Field(n.lockImg, lockImg);
  r.Field(n.skinContainer, skinContainer);
  r.Field(n.previewNameTxt, previewNameTxt);
  kind().ReflectOwn(r);
}

template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::Open() {
  _host.OpenShop();
  shop::Show(screen.Get(), true);
  shop::Pulse(kind().PulseNode());
  shop::Turn(skinContainer.Get());
}

template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::Close() {
  _host.CloseShop();
  shop::Show(screen.Get(), false);
  shop::StopPulse(kind().PulseNode());
  shop::StopPulse(skinContainer.Get());
}

template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::Build() {
  TraceUi(Kind::kSetupOp);
  Page* sample = samplePage.Get();
  engine::PagedScrollView* view = scrollSnap.Get();
  if (!kind().CanBuild() || !sample || !view) return;  // a bare manager (tests), or no such shop
  // The screen is opened before the template is read, because a page finds its rectangle and its
  // cell template only when it wakes.
  Open();
  _pageParent =
      shop::PreparePages(*view, contentLayoutGroup.Get(), sample->object(), sample->rectTransform.Get());
  _page = nullptr;
  _pages = 0;
  kind().BuildCells();
  // The template can go only after BuildCells, since NewCell copies it for each page.
  sample->object().world().Destroy(&sample->object());
  kind().AfterBuild();
  // An empty shop is logged only by a Kind that has a kEmptyError text; otherwise it simply has no
  // selection.
  if (!_cells.empty())
    Select(_cells.front().Get());
  else if (const char* why = Kind::kEmptyError)
    engine::Log::Error(why);
  sample->object().SetActive(false);
  Close();
}

// _selected is changed before the two updates at the end because both read it. A null cell leaves
// the present selection alone.
template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::Select(Cell* pSelected) {
  if (!pSelected) return;
  if (Cell* old = _selected.Get()) old->Select(false);
  _selected = pSelected;
  pSelected->Select(true);
  TraceUiName(Kind::kSelectOp, pSelected->object().name());
  UpdatePreview();
  UpdateBtns(false);
}

template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::UpdatePreview() {
  Cell* cell = _selected.Get();
  if (!cell) return;
  if (engine::Text* t = previewNameTxt.Get()) t->SetText(ShopCell::DisplayName(kind().TypeName(*cell)));
  // The look and the padlock exclude each other, but ShowPreview is called for a locked cell too.
  shop::Show(skinContainer.Get(), !cell->locked);
  shop::Show(lockImg.Get(), cell->locked);
  kind().ShowPreview(*cell);
}

// At most one redraw is pending, and requests made meanwhile are dropped. Nothing is lost by that,
// because the redraw reads the selected cell when it runs, not when it was asked for. A plain
// selection also blocks presses, until the next update.
template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::UpdateBtns(bool pWaitForBtnAnim) {
  // An action's own selection waits with the action's redraw, so presses stay ignored for 0.25 s.
  if (_btnAnimating || (_acting && !pWaitForBtnAnim)) return;
  _btnAnimating = true;
  shop::After(_owner, pWaitForBtnAnim ? shop::kBtnsDelay : 0, [this] {
    Cell* cell = _selected.Get();
    kind().RefreshActions(cell, cell ? cell->currentPage.Get() : nullptr);
    // Cleared after the redraw, so a request made from within RefreshActions is dropped rather
    // than scheduled again.
    _btnAnimating = false;
  });
}

template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::UpdatePrice(int32_t pPrice) {
  _price = pPrice;
  TraceUiInt(Kind::kPriceOp, pPrice);
  shop::UpdatePrices(actionBtns, pPrice);
}

// With nine cells a page, indices 0, 9 and 18 start pages 0, 1 and 2. If the page for index 9
// cannot be made, index 10 tries again, and that page then holds cells 10 to 17. Cells join _cells
// only once they exist, so a failure leaves no null entry there.
template <class Kind, class Cell, class Page>
Cell* ShopScreen<Kind, Cell, Page>::NewCell(int32_t pIndex, const std::string& pName) {
  Page* sample = samplePage.Get();
  engine::PagedScrollView* view = scrollSnap.Get();
  if (!sample || !view) return nullptr;
  if (pIndex % Kind::kPerPage == 0 || !_page) {
    engine::SceneObject* copy = shop::AddPage(*view, sample->object(), _pageParent, _pages);
    _page = copy ? copy->GetComponent<Page>() : nullptr;
    if (!_page) return nullptr;
    // The count rises only for a page that was made, so page indices have no gaps. Act later
    // scrolls to a cell's page by this index.
    _page->pageIndex = _pages++;
  }
  Cell* cell = _page->CreateBtn();
  if (!cell) return nullptr;
  cell->object().SetName(pName);
  _cells.emplace_back(cell);
  return cell;
}

template <class Kind, class Cell, class Page>
template <class Action>
void ShopScreen<Kind, Cell, Page>::Act(const char* pOp, bool pWithRewarded, Action pAction) {
  if (_btnAnimating) return;
  Cell* cell = _selected.Get();
  Page* page = cell ? cell->currentPage.Get() : nullptr;
  if (!page) return;
  TraceUiBool(pOp, pWithRewarded);
  // Without this flag, a Select inside the action would schedule an immediate redraw, and the
  // UpdateBtns(true) below would be dropped as a duplicate. Presses would then be accepted again
  // on the next update instead of after 0.25 s.
  _acting = true;
  pAction(*cell, *page);
  _acting = false;
  UpdateBtns(true);
  // Drawn again even if the selection did not change, since the action may have changed the cell
  // itself.
  UpdatePreview();
  // The selection is read again because the action may have moved it to another cell.
  if (Cell* now = _selected.Get(); now && now->currentPage)
    shop::GoToPage(scrollSnap.Get(), now->currentPage->pageIndex);
}

template <class Kind, class Cell, class Page>
void ShopScreen<Kind, Cell, Page>::Acquired(Cell* pCell) {
  Select(pCell);
  shop::PlayFX(upgradeFX.Get());
}
