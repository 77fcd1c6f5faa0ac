#pragma once
// The looks' shop: a cell per character of the roster (six a page), the owned ones unlocked; the
// preview shows the selected character in its look, turning; RANDOM unlocks a random locked
// character of the page (coins or a video), WATCH counts a video for a video-only character.
#include <cstdint>
#include <string_view>

#include "ui/CharacterShop.h"
#include "ui/ShopScreen.h"

class CharacterShopScreen : public ShopScreen<CharacterShopScreen, UICharacterBtn, UICharacterShopPage> {
 public:
  static constexpr ShopFieldNames kFields{"characterShopScreen",
                                          "characterBtns",
                                          "characterShopScrollSnap",
                                          "sampleCharacterShopPage",
                                          "characterShopContentLayoutGroup",
                                          "characterUpgradeFX",
                                          "characterLockImg",
                                          "characterSkinContainer",
                                          "characterPreviewNameTxt"};
  static constexpr int kPerPage = 6;
  static constexpr const char* kSetupOp = "SetupCharacterShop";
  static constexpr const char* kSelectOp = "SelectCharacterBtn";
  static constexpr const char* kPriceOp = "UpdateCharacterPrice";
  static constexpr const char* kEmptyError = nullptr;

  // ---- set in the layout
  /// WATCH, offered for a locked video-only character.
  engine::Ref<engine::SceneObject> unlockCharacterBtn;
  /// The random unlock group, offered while the page has a locked character that is not video-only.
  engine::Ref<engine::SceneObject> unlockCharacterBtns;

  CharacterShopScreen(engine::Component& pOwner, ShopHost& pHost) : ShopScreen(pOwner, pHost) {}

  /// A coin or rewarded unlock of a random locked character of the selected page, or one watched
  /// video for the selected video-only character.
  void OnBtnUnlock(bool pWithRewarded);
  /// Asks the roster to unlock the cell's character and shows the result.
  void UnlockCharacter(UICharacterBtn* pCharacterBtn, bool pWithRewarded, bool pOnlyRVCharacter);

  // ---- what ShopScreen asks of its shop
  void ReflectOwn(engine::Reflector& r);
  bool CanBuild() const;
  void BuildCells();
  void AfterBuild();
  engine::SceneObject* PulseNode() const { return lockImg.Get(); }
  static std::string_view TypeName(const UICharacterBtn& pCell);
  void ShowPreview(UICharacterBtn& pCell);
  void RefreshActions(const UICharacterBtn* pCell, const UICharacterShopPage* pPage);
};
