/*
 * Moves a content node sideways so that one of its children, the pages, is in view. `page_` is the
 * page aimed at, and `moving_` tells Update to bring the content there; a drag takes over the
 * position until release, when OnPointerUp picks a page and hands control back through GoToPage.
 * Page changes go through SetPage, so listeners hear only of real changes.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void PagedScrollView::Reflect(Reflector& r) {
  r.Field("content", content);
  r.Field("pageStep", pageStep);
  r.Field("snapSpeed", snapSpeed);
  r.Field("swipeThreshold", swipeThreshold);
  r.Field("clipContent", clipContent);
}

int PagedScrollView::pageCount() const {
  const RectNode* c = content.Get();
  if (!c) return 0;
  int n = 0;
  for (Node* child : c->node().children()) n += child->object().isDestroying() ? 0 : 1;
  return n;
}

// Skips pages being destroyed just as pageCount does, so indexes below that count find a page.
SceneObject* PagedScrollView::Page(int index) const {
  const RectNode* c = content.Get();
  if (!c || index < 0) return nullptr;
  int i = 0;
  for (Node* child : c->node().children()) {
    if (child->object().isDestroying()) continue;
    if (i++ == index) return &child->object();
  }
  return nullptr;
}

float PagedScrollView::ViewWidth() const {
  const auto* self = object().GetComponent<RectNode>();
  return self ? self->rect().width : 0.0f;
}

float PagedScrollView::PageOffset(int index) const {
  // With pageStep 1.1 and a view 400 wide, page 2 sits at -880.
  return -static_cast<float>(index) * pageStep * ViewWidth();
}

void PagedScrollView::SetPage(int index) {
  if (index == page_) return;
  page_ = index;
  onPageChanged.Raise(index);
}

void PagedScrollView::AddPage(SceneObject* page) {
  assert(page && "AddPage needs a page");
  RectNode* c = content.Get();
  if (!c) {
    Log::Error("scroll view '" + object().Path() + "' has no content to add pages to");
    return;
  }
  page->node().SetParent(&c->node(), false);
  page->node().SetAsLastSibling();
}

SceneObject* PagedScrollView::RemovePage(int index) {
  SceneObject* page = Page(index);
  if (!page) {
    Log::Error("scroll view '" + object().Path() + "': no page " + std::to_string(index) + " to remove (" +
               std::to_string(pageCount()) + " pages)");
    return nullptr;
  }
  page->node().SetParent(&node(), false);
  // Counted after the page has left the content. If page 0 of three is removed while page 2 is
  // aimed at, the aim drops to 1, which is the same page object; the jump is immediate because the
  // pages have shifted by one.
  const int n = pageCount();
  if (page_ >= n && n > 0)
    GoToPage(n - 1, false);
  else if (index < page_)
    GoToPage(page_ - 1, false);
  return page;
}

void PagedScrollView::SetPageStep(float step) {
  pageStep = step;
  // During a drag the finger owns the position, and the release will use the new step.
  if (!dragging_) Settle();
}

void PagedScrollView::GoToPage(int index, bool animate) {
  // The max lets page 0 be chosen even while the view is empty.
  if (index < 0 || index >= std::max(1, pageCount())) {
    Log::Error("scroll view '" + object().Path() + "': no page " + std::to_string(index) + " (" +
               std::to_string(pageCount()) + " pages)");
    return;
  }
  SetPage(index);
  moving_ = true;
  if (!animate) Settle();
}

void PagedScrollView::Settle() {
  if (RectNode* c = content.Get()) c->anchoredPosition.x = PageOffset(page_);
  moving_ = false;
}

void PagedScrollView::Update() {
  if (!moving_ || dragging_) return;
  RectNode* c = content.Get();
  if (!c) return;
  const float target = PageOffset(page_);
  // At speed 12 and a frame of 1/60 s, k is 0.2, a fifth of the remaining way. The cap at 1 keeps
  // a long frame from overshooting.
  const float k = std::min(1.0f, snapSpeed * Time::Current().unscaledDeltaTime);
  c->anchoredPosition.x += (target - c->anchoredPosition.x) * k;
  // The approach only ever nears its target, so the last half unit is jumped.
  if (std::fabs(target - c->anchoredPosition.x) < 0.5f) Settle();
}

void PagedScrollView::OnPointerDown(const PointerData& d) {
  // A finger on a moving view stops it where it is.
  dragStartScreen_ = d.screen;
  moving_ = false;
}

void PagedScrollView::OnBeginDrag(const PointerData& d) {
  RectNode* c = content.Get();
  if (!c) return;
  dragging_ = true;
  moving_ = false;
  dragStartX_ = c->anchoredPosition.x;
  // Measured from the press, so movement made before the drag was recognised counts too.
  dragStartScreen_ = d.pressScreen;
  dragStartPage_ = page_;
}

void PagedScrollView::OnDrag(const PointerData& d) {
  RectNode* c = content.Get();
  if (!c || !dragging_) return;
  // Screen distance becomes canvas units: 100 at a scale factor of 2 moves the content 50.
  const float moved = (d.screen.x - dragStartScreen_.x) / std::max(1e-6f, d.scaleFactor);
  const float last = PageOffset(std::max(0, pageCount() - 1));
  c->anchoredPosition.x = std::clamp(dragStartX_ + moved, last, 0.0f);
}

void PagedScrollView::OnPointerUp(const PointerData&, bool) {
  RectNode* c = content.Get();
  const int n = pageCount();
  if (!dragging_ || !c || n == 0) {
    dragging_ = false;
    // A press that stopped a moving view without dragging sends it on to its page again.
    if (n > 0) GoToPage(std::clamp(page_, 0, n - 1));
    return;
  }
  dragging_ = false;
  const float step = pageStep * ViewWidth();
  const float moved = c->anchoredPosition.x - dragStartX_;
  int target = dragStartPage_;
  if (step > 0) {
    // With a step of 400 and a threshold of 0.15 a swipe needs 60 units. From page 1 at -400 to
    // -500, the nearest page is still 1, but the swipe goes to 2.
    if (std::fabs(moved) >= swipeThreshold * step) {
      // A swipe goes at least one page its way, and further when dragged past the next page.
      const int nearest = static_cast<int>(std::lround(-c->anchoredPosition.x / step));
      target = moved < 0 ? std::max(dragStartPage_ + 1, nearest) : std::min(dragStartPage_ - 1, nearest);
    } else {
      // The nearest page may differ from the starting one, as a drag can begin with the content
      // stopped between pages.
      target = static_cast<int>(std::lround(-c->anchoredPosition.x / step));
    }
  }
  GoToPage(std::clamp(target, 0, n - 1));
}

}  // namespace engine
