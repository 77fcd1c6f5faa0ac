#pragma once
// What a cell of either shop shares: its tints (owned, locked, selected), the watched-videos counter
// of a kind unlocked by videos, its own unlock effect and the tint of its 3D look. The counters
// start at 0 with every run of the app and are never saved.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class MeshRendererBase;
class ParticleSystem;
class SceneObject;
class Text;
class UiImage;
}  // namespace engine

class ShopCell : public engine::Component {
 public:
  /// Seconds the counter's gauge takes to reach the new count.
  static constexpr float kGaugeSeconds = 0.5f;

  engine::Color baseColor{1, 1, 1, 1};
  engine::Color lockedColor{0.55f, 0.57f, 0.64f, 1};
  engine::Color selectedColor{1.0f, 0.83f, 0.2f, 1};
  engine::Ref<engine::SceneObject> rewardedCounter;
  engine::Ref<engine::UiImage> rewardedGaugeFill;
  engine::Ref<engine::Text> rewardedCounterTxt;
  /// The label under the cell's look that names its kind.
  engine::Ref<engine::Text> nameTxt;
  /// Rewarded videos needed to unlock the kind.
  int32_t rewardedToWatch = 3;
  bool locked = false;

  void Reflect(engine::Reflector& r) override;
  /// Finds its button, its background image and its effect.
  void Awake() override;
  /// The selected tint, else the locked or the owned one.
  void Select(bool pSelected);
  int32_t rewardedCount() const { return _rewardedCounter; }
  engine::Button* button() const;
  /// What the shops call a kind, in the language shown: the string table's "shop.item.<kind>"
  /// ("shop.item.OldPhone": "Old Phone"); the kind's own name when no table is loaded.
  static std::string DisplayName(std::string_view pTypeName);

 protected:
  /// The counter's text "{count}/{rewardedToWatch}" and its gauge at `pFill`.
  void WriteCounter(float pFill);
  /// One more video watched: text, gauge tween, and `pReached` once the tween ends with the count at
  /// `rewardedToWatch`.
  void CountRewardedWatched(std::function<void()> pReached);
  void SetBackground(const engine::Color& pColor);
  /// Shows `pTypeName`'s display name on the name label.
  void WriteName(std::string_view pTypeName);
  void PlayFX();
  /// Tints the look's own material copy through "_BaseColor" (black: locked, white: owned).
  static void TintLook(engine::MeshRendererBase* pRenderer, const engine::Color& pColor);

  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::UiImage> _img;
  engine::Ref<engine::ParticleSystem> _upgradeFX;
  int32_t _rewardedCounter = 0;
};

/// A uniformly random cell of `pCells` that passes `pPred` (null when none), from the shared random source.
template <class Cell, class Pred>
Cell* RandomCell(const std::vector<engine::Ref<Cell>>& pCells, Pred pPred) {
  std::vector<Cell*> pool;
  for (const auto& ref : pCells) {
    if (Cell* c = ref.Get(); c && pPred(*c)) pool.push_back(c);
  }
  if (pool.empty()) return nullptr;
  return pool[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool.size())))];
}
