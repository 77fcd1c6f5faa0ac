#pragma once
// Every key the game keeps in the key/value store, in one table. An absent key has the default
// listed; "Mute" and "IsBonusLevelActive" count as false unless present and 1, "Haptics" counts as
// true unless present and not 1. Each write covers one key; no key is ever deleted.
struct SavedKeys {
  static constexpr const char* MUTE = "Mute";                        ///< int 1/0, absent: sound on
  static constexpr const char* HAPTICS = "Haptics";                  ///< int 1/0, absent: haptics on
  static constexpr const char* LEVEL_AB_TEST_VALUE = "lvlABTEST";    ///< int, absent: 0
  static constexpr const char* LEVEL = "Level";                      ///< int, 0-based index, absent: 0
  static constexpr const char* EVENT_LEVEL = "EventLevel";           ///< int, 1-based number, absent: 1
  static constexpr const char* BONUS_LEVEL = "BonusLevel";           ///< int, 0-based index, absent: 0
  static constexpr const char* IS_BONUS_LEVEL_ACTIVE = "IsBonusLevelActive";  ///< int 1/0, absent: 0
  static constexpr const char* COINS = "Coins";                      ///< int, absent: 0
  static constexpr const char* SAVED_PROJECTILES = "SavedProjectiles";  ///< string "Type:tier,..."
  static constexpr const char* PROJECTILE_PRICE = "ProjectilePrice";    ///< int, absent: base price
  static constexpr const char* SAVED_CHARACTERS = "SavedCharacters";    ///< string "Type,..."
  static constexpr const char* CHARACTER_PRICE = "CharacterPrice";      ///< int, absent: base price
  static constexpr const char* TUTO_DONE = "TutoDone";               ///< int 1, only presence counts
  static constexpr const char* APP_VERSION = "AppVersion";           ///< string, absent: "0.0.0"
  static constexpr const char* APP_INSTALLED_EVENT_FIRED = "AppInstalledEventFired";  ///< int, absent: 0
  static constexpr const char* FIRST_LAUNCH = "FirstLaunch";         ///< int, absent: 1
  static constexpr const char* SESSION_COUNT = "SessionCount";       ///< int, absent: 0
};
