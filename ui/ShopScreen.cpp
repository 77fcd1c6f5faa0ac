/*
 * Does the shop work that needs no cell or page type, on plain scene objects. When a shop opens,
 * Pulse and Turn start endless tweens keyed by a node, and closing it calls StopPulse with the
 * same nodes. During a build, PreparePages runs once to take the template page out of the view and
 * choose the parent, then AddPage copies the template under that parent for each new page. Missing
 * layout elements are skipped or given a fallback.
 */
#include "ui/ShopScreen.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectNode.h"
#include "game/flow/Utils.h"
#include "ui/ShopBtn.h"

using namespace engine;

namespace shop {
namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 1.0f;
}  // namespace

void Show(SceneObject* pObject, bool pShown) {
  if (pObject) pObject->SetActive(pShown);
}

void Pulse(SceneObject* pNode) {
  if (!pNode) return;
  Node* n = &pNode->node();
  Tweens::Current()
      .To(
          {n, *pNode}, [n] { return n->localScale(); }, [n](const Vec3& v) { n->SetLocalScale(v); },
          Vec3(kPulseScale), kPulseSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

// Close also calls this for the turning preview, whose tween is keyed by its node in the same way.
// The scale is set outright because a pulse can be stopped anywhere on its way to 1.1.
void StopPulse(SceneObject* pNode) {
  if (!pNode) return;
  Utils::ResetTween(&pNode->node());
  pNode->node().SetLocalScale(Vec3(1));
}

// One turn is 360 degrees in 8 s, so 45 degrees a second. The restart from 0 does not show, since
// 0 and 360 are the same pose. The whole local rotation is written, so a tilt set in the layout is
// lost.
void Turn(SceneObject* pNode) {
  if (!pNode) return;
  Node* n = &pNode->node();
  Tweens::Current()
      .To(
          {n, *pNode}, [] { return 0.0f; },
          [n](float v) { n->SetLocalRotation(glm::angleAxis(glm::radians(v), Vec3(0, 1, 0))); }, 360.0f,
          kPreviewTurnSeconds)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}

SceneObject* ReplacePreview(SceneObject* pContainer, const SceneObject* pSource) {
  if (!pContainer) return nullptr;
  World& world = pContainer->world();
  // Walks a copy of the child list, so the loop stays valid if destroying a child changes the
  // list.
  for (Node* child : std::vector<Node*>(pContainer->node().children())) world.Destroy(&child->object());
  if (!pSource) return nullptr;
  SceneObject* copy = world.Instantiate(*pSource, &pContainer->node());
  // The copy sits at the container's origin, whatever offset its source had.
  if (copy) copy->node().SetLocalPosition(Vec3(0));
  return copy;
}

void PlayFX(ParticleSystem* pFX) {
  if (pFX) pFX->Play();
}

void GoToPage(PagedScrollView* pView, int32_t pPage) {
  if (pView) pView->GoToPage(pPage);
}

Node* PreparePages(PagedScrollView& pView, HorizontalLayout* pLayout, SceneObject& pSamplePage,
                   const RectNode* pPageRect) {
  // The template must be the view's first page at this point, as it is removed by index.
  pView.RemovePage(0);
  // Pages as wide as the template page, with the layout's spacing between them.
  const float width = pPageRect ? pPageRect->rect().width : 0;
  // With a spacing of 50 and a width of 1000 the step is 1.05 pages. Without a layout or a known
  // width it is 1, which also avoids dividing by zero.
  pView.SetPageStep(pLayout && width > 0 ? pLayout->spacing / width + 1 : 1);
  return pLayout ? &pLayout->object().node() : pSamplePage.node().parent();
}

SceneObject* AddPage(PagedScrollView& pView, SceneObject& pSamplePage, Node* pParent, int32_t pIndex) {
  SceneObject* copy = pSamplePage.world().Instantiate(pSamplePage, pParent);
  if (!copy) return nullptr;
  copy->SetName("Page" + std::to_string(pIndex));
  pView.AddPage(copy);
  return copy;
}

void UpdatePrices(const std::vector<Ref<ShopBtn>>& pBtns, int32_t pPrice) {
  for (const auto& ref : pBtns) {
    if (ShopBtn* b = ref.Get(); b && !b->rewardedBtn) b->UpdatePrice(pPrice);
  }
}

void After(Component& pOwner, float pSeconds, std::function<void()> pRefresh) {
  Tweens::Current().DelayedCall(
      pSeconds,
      [owner = Ref<Component>(&pOwner), refresh = std::move(pRefresh)] {
        // The refresh may point into the owner, so the owner is looked up again when the delay
        // ends.
        if (owner) refresh();
      },
      true);
}
}  // namespace shop
