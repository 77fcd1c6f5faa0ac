#pragma once
// One page of a shop's paged grid, for either shop's cells: it finds its rectangle and its cell
// template (the first cell among its children, inactive ones included) when it wakes and hides the
// template; the shop makes its cells from that template, in order.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectNode.h"

template <class Cell>
class ShopPage : public engine::Component {
 public:
  engine::Ref<engine::RectNode> rectTransform;
  /// The cell template the page copies.
  engine::Ref<Cell> sampleBtn;
  int32_t pageIndex = 0;

  void Reflect(engine::Reflector& r) override { r.Field("pageIndex", pageIndex); }

  void Awake() override {
    rectTransform = object().template GetComponent<engine::RectNode>();
    sampleBtn = object().template GetComponentInChildren<Cell>(true);
    if (Cell* s = sampleBtn.Get()) s->object().SetActive(false);
  }

  void Setup(int32_t pPageIndex) { pageIndex = pPageIndex; }

  /// A new active cell copied from the template beside it, appended to the page (null without a
  /// template).
  Cell* CreateBtn() {
    Cell* sample = sampleBtn.Get();
    if (!sample) return nullptr;
    engine::SceneObject* copy =
        object().world().Instantiate(sample->object(), sample->object().node().parent());
    if (!copy) return nullptr;
    copy->SetActive(true);
    Cell* cell = copy->GetComponent<Cell>();
    _btns.emplace_back(cell);
    return cell;
  }

  /// The page's cells, in creation order.
  const std::vector<engine::Ref<Cell>>& buttons() const { return _btns; }

 protected:
  std::vector<engine::Ref<Cell>> _btns;
};
