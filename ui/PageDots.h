#pragma once
// The page indicator under a paged scroll view: its children are the dots (images laid out in a
// row by the layout), one per page; the first as many as the view has pages show, the dot of the
// page in view (or being moved to) lit. It follows the view by itself: when the number of pages
// changes (a shop fills its view at start) and when the page does; a frame without a change only
// compares two numbers. One page shows no dot; more pages than dots show every dot and say so once.
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class PagedScrollView;
class UiImage;
}  // namespace engine

class PageDots : public engine::Component {
 public:
  engine::Ref<engine::PagedScrollView> scrollView;
  engine::Color onColor{1, 1, 1, 1};
  engine::Color offColor{1, 1, 1, 0.35f};

  void Reflect(engine::Reflector& r) override;
  /// Takes the children's images as the dots.
  void Awake() override;
  /// Follows the view's pages (after the frame's logic, so a swipe's new page shows the same frame).
  void LateUpdate() override;

  /// Dots shown now.
  int shownDots() const { return _shown; }
  /// The dot lit now, or -1 when none is shown.
  int litDot() const { return _lit; }

 private:
  void Show(int pPages);
  void Light(int pPage);

  std::vector<engine::Ref<engine::UiImage>> _dots;
  int _pages = -1;
  int _shown = 0;
  int _lit = -1;
};

void RegisterPageDots();
