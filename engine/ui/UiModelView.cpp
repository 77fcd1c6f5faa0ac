#include "engine/ui/UiModelView.h"

#include <algorithm>

#include "engine/ui/UiContext.h"

namespace engine {

void UiModelView::Reflect(Reflector& r) {
  r.Field("unitsPerMetre", unitsPerMetre);
  r.Field("clip", clip);
}

void UiModelView::OnEnable() {
  UiContext::Current().modelViews().push_back(this);
}
void UiModelView::OnDisable() {
  // The interface may have gone first at the end of a run; its list went with it.
  if (UiContext* ui = UiContext::CurrentOrNull()) std::erase(ui->modelViews(), this);
}
const std::vector<UiModelView*>& UiModelView::Live() {
  return UiContext::Current().modelViews();
}

}  // namespace engine
