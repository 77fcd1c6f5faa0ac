#pragma once
// Every key the game keeps in the key/value store, in one table, with what each can rightly hold. An
// absent key has the default listed; "Mute", "MuteMusic" and "IsBonusLevelActive" count as false unless
// present and 1, "Haptics" counts as true unless present and not 1. Each write covers one key; no key is ever
// deleted. Every owner reads its keys through KeyValueStore::ReadInt / ReadString with the rule below,
// so a value that cannot be right gives way to a sound one with one log line.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/storage/KeyValueStore.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"

struct SavedKeys {
  static constexpr const char* MUTE = "Mute";                      ///< int 1/0, absent: sound on
  static constexpr const char* MUTE_MUSIC = "MuteMusic";           ///< int 1/0, absent: music on
  static constexpr const char* HAPTICS = "Haptics";                ///< int 1/0, absent: haptics on
  static constexpr const char* LEVEL_AB_TEST_VALUE = "lvlABTEST";  ///< int, absent: 0
  static constexpr const char* LEVEL = "Level";                    ///< int, 0-based index, absent: 0
  static constexpr const char* EVENT_LEVEL = "EventLevel";         ///< int, 1-based number, absent: 1
  static constexpr const char* BONUS_LEVEL = "BonusLevel";         ///< int, 0-based index, absent: 0
  static constexpr const char* IS_BONUS_LEVEL_ACTIVE = "IsBonusLevelActive";  ///< int 1/0, absent: 0
  static constexpr const char* COINS = "Coins";                               ///< int, absent: 0
  static constexpr const char* SAVED_PROJECTILES = "SavedProjectiles";        ///< string "Type:tier,..."
  static constexpr const char* PROJECTILE_PRICE = "ProjectilePrice";          ///< int, absent: base price
  static constexpr const char* SAVED_CHARACTERS = "SavedCharacters";          ///< string "Type,..."
  static constexpr const char* CHARACTER_PRICE = "CharacterPrice";            ///< int, absent: base price
  static constexpr const char* TUTO_DONE = "TutoDone";                        ///< int 1, only presence counts
  static constexpr const char* APP_VERSION = "AppVersion";                    ///< string, absent: "0.0.0"
  static constexpr const char* APP_INSTALLED_EVENT_FIRED = "AppInstalledEventFired";  ///< int, absent: 0
  static constexpr const char* FIRST_LAUNCH = "FirstLaunch";                          ///< int, absent: 1
  static constexpr const char* SESSION_COUNT = "SessionCount";                        ///< int, absent: 0
};

/// What each key can rightly hold. The game only ever writes 0 or 1 to a flag, so any other value (or a
/// string) is damage; it reads as 0, which is what "anything but 1" means for every flag. Counts and
/// indices cannot be negative and read as their first value when they are. "TutoDone" counts by its
/// presence alone, so every value is right; "AppVersion" is checked by its owner in the toolkit.
namespace SavedRules {
inline constexpr engine::IntRule MUTE{.absent = 0, .min = 0, .max = 1, .unsound = 0};
inline constexpr engine::IntRule MUTE_MUSIC{.absent = 0, .min = 0, .max = 1, .unsound = 0};
inline constexpr engine::IntRule HAPTICS{.absent = 1, .min = 0, .max = 1, .unsound = 0};
inline constexpr engine::IntRule LEVEL_AB_TEST_VALUE{.absent = 0, .min = 0, .max = 1, .unsound = 0};
/// Past the end of the level list is right: the load goes back to the first level and stores 0.
inline constexpr engine::IntRule LEVEL{.absent = 0, .min = 0};
inline constexpr engine::IntRule EVENT_LEVEL{.absent = 1, .min = 1};
/// Past the end of the bonus list is right: the bonus levels come round again.
inline constexpr engine::IntRule BONUS_LEVEL{.absent = 0, .min = 0};
inline constexpr engine::IntRule IS_BONUS_LEVEL_ACTIVE{.absent = 0, .min = 0, .max = 1, .unsound = 0};
inline constexpr engine::IntRule COINS{.absent = 0, .min = 0};
/// The publisher services' own keys: their owners hold the rules they read them by.
inline constexpr engine::IntRule APP_INSTALLED_EVENT_FIRED =
    Brellow::Internal::Analytics::AnalyticsManager::AppInstallEventRule;
inline constexpr engine::IntRule FIRST_LAUNCH =
    Brellow::Internal::Analytics::AnalyticsSdkManager::FIRST_LAUNCH_RULE;
inline constexpr engine::IntRule SESSION_COUNT =
    Brellow::Internal::Analytics::AnalyticsSdkManager::SESSION_COUNT_RULE;

/// A shop price ("ProjectilePrice", "CharacterPrice"): any price from 0 up is one the game may have
/// written (the scene's base price and addition may have changed since), so it is taken as stored; only
/// a negative one or a string cannot be right, and reads as `pBasePrice`. O(1).
inline constexpr engine::IntRule Price(int32_t pBasePrice) {
  return {.absent = pBasePrice, .min = 0, .unsound = pBasePrice};
}
/// An owned set ("SavedProjectiles", "SavedCharacters"): the entries `pEntry` refuses are dropped; when
/// none is left the key reads as absent (""), which the owner's base set stands for, named in the log
/// line as `pBaseName`.
/// `pMend`, when given, puts an entry right before it is checked (a tier above the top reads as the top).
inline engine::StringRule OwnedSet(std::string pBaseName, engine::StringRule::EntryCheck pEntry,
                                   engine::StringRule::EntryMend pMend = {}) {
  return {
      .absent = "", .absentName = std::move(pBaseName), .entry = std::move(pEntry), .mend = std::move(pMend)};
}
}  // namespace SavedRules
