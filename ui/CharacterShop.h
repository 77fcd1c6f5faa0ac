#pragma once
// The character shop's cells and pages. A cell shows one character of the roster in its skinned look
// (black while locked); a video-only character shows its watched-videos counter while locked. A
// page holds up to six cells, made from its cell template.
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/characters/CharacterTypes.h"
#include "ui/ShopCell.h"
#include "ui/ShopPage.h"

namespace engine {
class RectNode;
class SkinnedMeshRenderer;
}  // namespace engine
class CharacterSkin;
class UICharacterShopPage;

class UICharacterBtn : public ShopCell {
 public:
  /// The looks stand this far (metres) below the middle of their cell: feet near its foot.
  static constexpr float kCharacterRise = -0.95f;

  CharacterTypes characterType = CharacterTypes::Normal;
  bool rewardedOnly = false;
  engine::Ref<CharacterSkin> skin;
  engine::Ref<UICharacterShopPage> currentPage;

  void Reflect(engine::Reflector& r) override;
  /// Puts a copy of the roster's display model under the cell in the character's look.
  void Setup(CharacterTypes pCharacterType, bool pRewardedOnly, UICharacterShopPage* pPage);
  void Lock();
  void Unlock(bool pPlayFX, bool pUpdateBgImgColor);
  /// One more video watched; the last one unlocks the character once the gauge has filled.
  void UnlockRewardedWatched();

 private:
  engine::Ref<engine::SkinnedMeshRenderer> _skinMeshRenderer;
};

class UICharacterShopPage : public ShopPage<UICharacterBtn> {
 public:
  /// A random locked cell that is not video-only (null when none).
  UICharacterBtn* GetRandomLockedBtn() const;
  /// True when some cell of the page is locked and not video-only.
  bool CheckLockedBtns() const;
};
