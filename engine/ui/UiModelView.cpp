#include "engine/ui/UiModelView.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<UiModelView*>& Views() {
  static std::vector<UiModelView*> views;
  return views;
}
}  // namespace

void UiModelView::Reflect(Reflector& r) {
  r.Field("unitsPerMetre", unitsPerMetre);
  r.Field("clip", clip);
}

void UiModelView::OnEnable() {
  Views().push_back(this);
}
void UiModelView::OnDisable() {
  std::erase(Views(), this);
}
const std::vector<UiModelView*>& UiModelView::Live() {
  return Views();
}

}  // namespace engine
