#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Screen.h"
#include "engine/ui/UiContext.h"

namespace engine {

namespace {
/// The run's enabled canvases, in enabling order (UiContext).
std::vector<Canvas*>& LiveList() {
  return UiContext::Current().canvases();
}
}  // namespace

void Canvas::Reflect(Reflector& r) {
  r.Field("sortOrder", sortOrder);
  r.Field("referenceResolution", referenceResolution);
  r.Enum("scaleMode", scaleMode, kCanvasScaleModeNames);
  r.Field("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::OnEnable() {
  LiveList().push_back(this);
}
void Canvas::OnDisable() {
  // The interface may have gone first at the end of a run; its list went with it.
  if (UiContext* ui = UiContext::CurrentOrNull()) std::erase(ui->canvases(), this);
}

float Canvas::scaleFactor() const {
  const Vec2 screen = Screen::Current().size();
  const Vec2 ref(std::max(1.0f, referenceResolution.x), std::max(1.0f, referenceResolution.y));
  const float sx = screen.x / ref.x, sy = screen.y / ref.y;
  switch (scaleMode) {
    case CanvasScaleMode::Expand:
      return std::min(sx, sy);
    case CanvasScaleMode::Shrink:
      return std::max(sx, sy);
    case CanvasScaleMode::MatchWidthOrHeight: {
      const float m = Clamp01(matchWidthOrHeight);
      return std::exp2(LerpUnclamped(std::log2(sx), std::log2(sy), m));
    }
  }
  return 1.0f;
}

Vec2 Canvas::size() const {
  return Screen::Current().size() / scaleFactor();
}

const std::vector<Canvas*>& Canvas::Live() {
  return LiveList();
}

void Canvas::SortedLive(std::vector<Canvas*>& out) {
  out.assign(LiveList().begin(), LiveList().end());
  // Insertion sort: stable, and in place (std::stable_sort takes a buffer from the heap); there are
  // a handful of canvases.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && c->sortOrder < out[j - 1]->sortOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace engine
