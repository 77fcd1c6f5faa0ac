/*
 * Turns level progress and custom events into named reports and passes them to the internal
 * analytics manager. A level object fixes its formatted name at construction and puts it into the
 * names it sends, while the manager's own methods forward names unchanged. Level objects are made
 * on demand and kept, so the start time stored by one call is there when the level ends.
 * BrellowInternal::Start must have run before any report, because the internal manager is fetched
 * on each call.
 */
#include "services/Analytics.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"

namespace Brellow::NiloSDK::Analytics {
namespace {
// Written with parentheses, Internal() is this function; before "::", lookup skips functions, so
// Internal:: still names the namespace.
Internal::Analytics::AnalyticsManager& Internal() {
  return Internal::BrellowInternal::Analytics();
}
}  // namespace

std::string Level::FormatLevelName(std::string_view pLevelNumber) {
  // all_of is true for an empty range, so without the emptiness test an empty number would be
  // padded to "Level_0000" instead of giving "Level_".
  const bool digits = !pLevelNumber.empty() && std::all_of(pLevelNumber.begin(), pLevelNumber.end(),
                                                           [](char c) { return c >= '0' && c <= '9'; });
  std::string number(pLevelNumber);
  // "7" gets three zeros and becomes "0007"; "12345" stays as it is, and the size test keeps the
  // unsigned 4 - size() from wrapping.
  if (digits && number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return "Level_" + number;
}

// Members are initialised in declaration order, so _levelNumber must stay declared before
// _formattedLevelNumber, which is built from it.
Level::Level(std::string pLevelNumber)
    : _levelNumber(std::move(pLevelNumber)), _formattedLevelNumber(FormatLevelName(_levelNumber)) {}

void Level::ProgressionStart() {
  _levelStartedDate = engine::Time::Current().unscaledTime;
  Internal().LevelStarted(_formattedLevelNumber);
}
void Level::ProgressionComplete() {
  Internal().LevelPassed(_formattedLevelNumber, 0);
  PostTime();
}
void Level::ProgressionFailed() {
  Internal().LevelFailed(_formattedLevelNumber, 0);
  PostTime();
}
// Measures from the date stored by ProgressionStart, so that call has to come first. The date is
// not cleared: a second call reports the longer time since the same start.
void Level::PostTime() {
  const float seconds = static_cast<float>(engine::Time::Current().unscaledTime - _levelStartedDate);
  Internal().CustomEvent("Time:" + _formattedLevelNumber, seconds);
}
void Level::Score(int32_t pScore) {
  Internal().CustomEvent("Score:" + _formattedLevelNumber, static_cast<float>(pScore));
}
void Level::Progression(int32_t pPercentage) {
  Internal().CustomEvent("Progression:" + _formattedLevelNumber, static_cast<float>(pPercentage));
}
void Level::EarnMoney(int32_t pEarnedValue, int32_t pTotalValue) {
  Internal().CustomEvent("ClaimableMoney:" + _formattedLevelNumber, static_cast<float>(pEarnedValue));
  Internal().CustomEvent("TotalMoney:" + _formattedLevelNumber, static_cast<float>(pTotalValue));
}
void Level::Reset() {
  Internal().CustomEvent("Reset:" + _formattedLevelNumber, 0.0f);
}
void Level::Skip() {
  Internal().CustomEvent("Skip:" + _formattedLevelNumber, 0.0f);
}
void Level::CustomEvent(const std::string& pEventName) {
  _eventName.reserve(128);  // once: every event name of a level fits
  // Here the level name leads ("Level_0007:Jump"), whereas the fixed reports such as
  // "Time:Level_0007" end with it. Both overloads overwrite the same buffer.
  _eventName.assign(_formattedLevelNumber).append(":").append(pEventName);
  Internal().CustomEvent(_eventName);
}
void Level::CustomEvent(const std::string& pEventName, float pEventValue) {
  _eventName.reserve(128);
  _eventName.assign(_formattedLevelNumber).append(":").append(pEventName);
  Internal().CustomEvent(_eventName, pEventValue);
}

ILevel& AnalyticsManager::GetLevel(int32_t pLevelNumber) {
  return GetLevel(std::to_string(pLevelNumber));
}

ILevel& AnalyticsManager::GetLevel(const std::string& pLevelName) {
  for (auto& level : _analyticsLevels) {
    if (level->LevelNumber() == pLevelName) return *level;
  }
  // Levels are matched by their raw text, so "7" and "007" are two objects that report under one
  // name. Holding them by unique_ptr keeps returned references valid when the vector grows.
  _analyticsLevels.push_back(std::make_unique<Level>(pLevelName));
  return *_analyticsLevels.back();
}

void AnalyticsManager::LevelStarted(const std::string& pLevelName) {
  Internal().LevelStarted(pLevelName);
}
void AnalyticsManager::LevelPassed(const std::string& pLevelName, int32_t pScore) {
  Internal().LevelPassed(pLevelName, pScore);
}
void AnalyticsManager::LevelFailed(const std::string& pLevelName, int32_t pScore) {
  Internal().LevelFailed(pLevelName, pScore);
}
void AnalyticsManager::CustomEvent(const std::string& pEventName) {
  Internal().CustomEvent(pEventName);
}
void AnalyticsManager::CustomEvent(const std::string& pEventName, float pEventValue) {
  Internal().CustomEvent(pEventName, pEventValue);
}

void AnalyticsManager::Initialize() {
  if (BrellowSDK::CrossPromo().GetGdprValue()) Internal().Initialize();
}

}  // namespace Brellow::NiloSDK::Analytics
