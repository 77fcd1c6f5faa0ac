/*
 * Polls the scroll view in LateUpdate and repaints the dot images only on a change. Awake collects
 * the dots, Show turns them on or off for a new page count, and Light colors them for a new
 * current page.
 */
#include "ui/PageDots.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UiImage.h"

using namespace engine;

void PageDots::Reflect(Reflector& r) {
  r.Field("scrollView", scrollView);
  r.Field("onColor", onColor);
  r.Field("offColor", offColor);
}

void PageDots::Awake() {
  for (Node* child : node().children()) {
    if (auto* image = child->object().GetComponent<UiImage>()) _dots.emplace_back(image);
  }
}

void PageDots::LateUpdate() {
  const PagedScrollView* view = scrollView.Get();
  const int pages = view ? view->pageCount() : 0;
  if (pages != _pages) Show(pages);
  // A _shown above 0 implies a view: without one, pages is 0 and Show has already set _shown to 0.
  if (_shown > 0 && view->currentPage() != _lit) Light(view->currentPage());
}

void PageDots::Show(int pPages) {
  _pages = pPages;
  const int dots = static_cast<int>(_dots.size());
  if (pPages > dots) {
    Log::Warning("PageDots '" + object().Path() + "': " + std::to_string(pPages) + " pages but " +
                 std::to_string(dots) + " dots");
  }
  // With 4 dots, 3 pages show 3, 6 pages show 4, and 1 page shows none.
  _shown = pPages > 1 ? std::min(pPages, dots) : 0;
  for (int i = 0; i < dots; ++i) {
    if (UiImage* image = _dots[static_cast<size_t>(i)].Get()) image->object().SetActive(i < _shown);
  }
  // Forgets the lit dot so that LateUpdate colors the new set in the same frame.
  _lit = -1;
}

void PageDots::Light(int pPage) {
  for (int i = 0; i < _shown; ++i) {
    if (UiImage* image = _dots[static_cast<size_t>(i)].Get())
      image->SetColor(i == pPage ? onColor : offColor);
  }
  _lit = pPage;
}

void RegisterPageDots() {
  RegisterComponent<PageDots>("PageDots");
}
