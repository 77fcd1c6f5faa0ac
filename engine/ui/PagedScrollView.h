#pragma once
// A horizontal scroll view that snaps to pages. Its pages are the children of `content`, in order
// (a horizontal layout usually spaces them); page i is in view when the content is shifted left by
// i x pageStep x the view's width. A swipe moves the content with the finger; on release it goes
// to the next or previous page when it moved far enough that way, else back to the nearest.
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectNode.h"

namespace engine {

class PagedScrollView : public Component, public PointerHandler {
 public:
  Ref<RectNode> content;
  /// Distance between pages in view widths ((spacing / page width) + 1 for pages as wide as the view).
  float pageStep = 1;
  /// How quickly the content settles on a page (1/s; exponential approach, unscaled time).
  float snapSpeed = 12;
  /// A release that moved this share of a page step (or more) goes on to the neighbour page.
  float swipeThreshold = 0.15f;
  /// Children of the content outside the view are clipped from drawing and touches.
  bool clipContent = true;
  /// Raised with the new page index when the page aimed at changes.
  Event<int> onPageChanged;

  void Reflect(Reflector& r) override;
  void Update() override;

  int pageCount() const;
  /// The page the view shows or is moving to.
  int currentPage() const { return page_; }
  /// The page object at `index`, or nullptr when out of range.
  SceneObject* Page(int index) const;
  /// Appends `page` as the last page (moved under the content, keeping its local placement).
  void AddPage(SceneObject* page);
  /// Takes page `index` out of the view (it moves under the view's own object, outside the
  /// content, and keeps running) and returns it; logs and returns nullptr on a bad index.
  SceneObject* RemovePage(int index);
  void SetPageStep(float step);
  /// Moves to page `index`, animated or at once; logs and ignores a bad index.
  void GoToPage(int index, bool animate = true);
  /// The content's x for page `index` (canvas units).
  float PageOffset(int index) const;
  bool moving() const { return moving_; }

  bool takesDrag() const override { return true; }
  void OnPointerDown(const PointerData& d) override;
  void OnBeginDrag(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  void OnPointerUp(const PointerData& d, bool inside) override;

 private:
  float ViewWidth() const;
  void SetPage(int index);
  void Settle();
  int page_ = 0;
  bool moving_ = false;
  bool dragging_ = false;
  float dragStartX_ = 0;
  Vec2 dragStartScreen_{0, 0};
  int dragStartPage_ = 0;
};

}  // namespace engine
