#include "services/Analytics.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Trace.h"
#include "engine/core/Time.h"

namespace Brellow::NiloSDK::Analytics {
namespace {
void SendProgression(std::string_view pStatus, const std::string& pLevel, const int32_t* pScore) {
  auto line = engine::Trace::Line("analytics");
  line.Str("type", "progression").Str("status", pStatus).Str("level", pLevel);
  if (pScore) line.Int("score", *pScore);
  else line.Null("score");
  line.Emit();
}
void Design(const std::string& pName, const float* pValue) {
  auto line = engine::Trace::Line("analytics");
  line.Str("type", "design").Str("name", pName);
  if (pValue) line.Num("value", *pValue);
  else line.Null("value");
  line.Emit();
}
}  // namespace

std::string Level::FormatLevelName(std::string_view pLevelNumber) {
  const bool digits = !pLevelNumber.empty() &&
                      std::all_of(pLevelNumber.begin(), pLevelNumber.end(), [](char c) { return c >= '0' && c <= '9'; });
  std::string number(pLevelNumber);
  if (digits && number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return "Level_" + number;
}

Level::Level(std::string pLevelNumber)
    : _levelNumber(std::move(pLevelNumber)), _formattedLevelNumber(FormatLevelName(_levelNumber)) {}

void Level::ProgressionStart() {
  _levelStartedDate = engine::Time::unscaledTime;
  SendProgression("start", _formattedLevelNumber, nullptr);
}
void Level::ProgressionComplete() {
  const int32_t score = 0;
  SendProgression("complete", _formattedLevelNumber, &score);
  PostTime();
}
void Level::ProgressionFailed() {
  const int32_t score = 0;
  SendProgression("fail", _formattedLevelNumber, &score);
  PostTime();
}
void Level::PostTime() {
  const float seconds = static_cast<float>(engine::Time::unscaledTime - _levelStartedDate);
  Design("Time:" + _formattedLevelNumber, &seconds);
}
void Level::Score(int32_t pScore) {
  const float v = static_cast<float>(pScore);
  Design("Score:" + _formattedLevelNumber, &v);
}
void Level::Progression(int32_t pPercentage) {
  const float v = static_cast<float>(pPercentage);
  Design("Progression:" + _formattedLevelNumber, &v);
}
void Level::EarnMoney(int32_t pEarnedValue, int32_t pTotalValue) {
  const float earned = static_cast<float>(pEarnedValue), total = static_cast<float>(pTotalValue);
  Design("ClaimableMoney:" + _formattedLevelNumber, &earned);
  Design("TotalMoney:" + _formattedLevelNumber, &total);
}
void Level::Reset() {
  const float zero = 0;
  Design("Reset:" + _formattedLevelNumber, &zero);
}
void Level::Skip() {
  const float zero = 0;
  Design("Skip:" + _formattedLevelNumber, &zero);
}
void Level::CustomEvent(const std::string& pEventName) { Design(_formattedLevelNumber + ":" + pEventName, nullptr); }
void Level::CustomEvent(const std::string& pEventName, float pEventValue) {
  Design(_formattedLevelNumber + ":" + pEventName, &pEventValue);
}

ILevel& AnalyticsManager::GetLevel(int32_t pLevelNumber) { return GetLevel(std::to_string(pLevelNumber)); }

ILevel& AnalyticsManager::GetLevel(const std::string& pLevelName) {
  for (auto& level : _analyticsLevels) {
    if (level->LevelNumber() == pLevelName) return *level;
  }
  _analyticsLevels.push_back(std::make_unique<Level>(pLevelName));
  return *_analyticsLevels.back();
}

void AnalyticsManager::LevelStarted(const std::string& pLevelName) { SendProgression("start", pLevelName, nullptr); }
void AnalyticsManager::LevelPassed(const std::string& pLevelName, int32_t pScore) {
  SendProgression("complete", pLevelName, &pScore);
}
void AnalyticsManager::LevelFailed(const std::string& pLevelName, int32_t pScore) {
  SendProgression("fail", pLevelName, &pScore);
}
void AnalyticsManager::CustomEvent(const std::string& pEventName) { Design(pEventName, nullptr); }
void AnalyticsManager::CustomEvent(const std::string& pEventName, float pEventValue) { Design(pEventName, &pEventValue); }

}  // namespace Brellow::NiloSDK::Analytics
