/*
 * Turns what happens in levels and their steps into named events for the analytics SDK, with the
 * parts of a name joined by colons. GetLevel and GetStep create an event object on the first
 * request for an index and return the same one afterwards. Their methods build the names and send
 * them through Design or Progress, which do nothing when there is no SDK. ProgressionStart notes
 * the session playtime, and the completed and failed calls subtract it to send the time spent, so
 * a start has to come before them.
 */
#include "toolkit/Analytics.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Chars.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "toolkit/AnalyticsTime.h"

namespace BrellowTools::NiloManager {
namespace {

// Asked anew for each event instead of being kept, so callers must check for null each time.
platform::AnalyticsSdk* Sdk() {
  return platform::AnalyticsSdk::CurrentOrNull();
}

// Pads to at least four characters, so names sort in number order up to 9999: 7 gives Level_0007,
// while 12345 keeps all its digits. The longest prefix used here and any 32-bit number fit in the
// buffer.
std::string Padded(const char* pPrefix, int32_t pIndex) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%04d", pPrefix, pIndex);
  return text;
}

// An absent value is passed on as absent, which keeps an event without a value distinct from one
// with the value 0.
void Design(const std::string& pName, std::optional<float> pValue = {}) {
  if (auto* sdk = Sdk()) sdk->AddDesignEvent(pName, pValue);
}

void Progress(platform::ProgressionStatus pStatus, const std::string& p1, const std::string& p2 = {}) {
  if (auto* sdk = Sdk()) sdk->AddProgressionEvent(pStatus, p1, p2);
}

}  // namespace

// Without a clock the playtime reads 0, so a level timed entirely without one reports a duration
// of 0.
float Analytics::Playtime() {
  const auto* clock = Analyticss::AnalyticsTime::Instance();
  return clock ? clock->SessionPlaytime() : 0.0f;
}

std::string Analytics::FloatText(float pValue) {
  return engine::FloatText(pValue);
}

void Analytics::CustomEvent(const std::string& pEventName) {
  Design(pEventName);
}
void Analytics::CustomEvent(const std::string& pEventName, float pEventValue) {
  Design(pEventName, pEventValue);
}

// The id counts only when the level is first requested; a later call with the same index and
// another id returns the existing object unchanged. Each call also makes this level the last one.
Analytics::LevelEvent& Analytics::GetLevel(int32_t pIndex, const std::string& pId) {
  Levels& levels = Levels::Current();
  auto& slot = levels.events[pIndex];
  if (!slot) slot = std::make_unique<LevelEvent>(pIndex, pId);
  levels.last = slot.get();
  return *slot;
}

// The id text always has its prefix and is never empty, so hasId is what records whether an id was
// given. indexAndWorld copies index and therefore relies on index being declared before it in the
// class.
Analytics::LevelEvent::LevelEvent(int32_t pIndex, const std::string& pId)
    : index(Padded("Level_", pIndex)), id("LvlId_" + pId), hasId(!pId.empty()), indexAndWorld(index) {}

void Analytics::LevelEvent::SetWorld(int32_t pIndex) {
  world = Padded("World_", pIndex);
  indexAndWorld = std::to_string(pIndex) + ":" + world;
  hasWorld = true;
}

// The step keeps a reference to this level, so the level must stay at its address for as long as
// its steps are used.
Analytics::StepEvent& Analytics::LevelEvent::GetStep(int32_t pIndex) {
  auto& slot = stepEvents[pIndex];
  if (!slot) slot = std::make_unique<StepEvent>(*this, pIndex);
  bStepEvent = slot.get();
  return *slot;
}

void Analytics::LevelEvent::CustomEvent(const std::string& pEventName) {
  Design(index + ":" + pEventName);
}
void Analytics::LevelEvent::CustomEvent(const std::string& pEventName, float pEventValue) {
  Design(index + ":" + pEventName, pEventValue);
}

// The level is reported by its index and, if it has one, again by its id. Starting again
// overwrites the noted playtime, so the time runs from the latest start.
void Analytics::LevelEvent::ProgressionStart() {
  Progress(platform::ProgressionStatus::Start, index);
  if (hasId) Progress(platform::ProgressionStatus::Start, id);
  sessionPlaytimeStart = Playtime();
}
void Analytics::LevelEvent::ProgressionComplete() {
  Progress(platform::ProgressionStatus::Complete, index);
  if (hasId) Progress(platform::ProgressionStatus::Complete, id);
  ProgressionTime();
}
void Analytics::LevelEvent::ProgressionFailed() {
  Progress(platform::ProgressionStatus::Fail, index);
  if (hasId) Progress(platform::ProgressionStatus::Fail, id);
  ProgressionTime();
}
// Started at a playtime of 12.5 and ended at 40, Level_0003 sends Time:Level_0003 with 27.5.
void Analytics::LevelEvent::ProgressionTime() {
  Design("Time:" + index, Playtime() - sessionPlaytimeStart);
}
void Analytics::LevelEvent::Reset() {
  Design("Reset:" + index);
}
void Analytics::LevelEvent::Skip() {
  Design("Skip:" + index);
}
// Two separate events, one for the amount to claim and one for the wallet. Until a world is set,
// indexAndWorld is just the level's name.
void Analytics::LevelEvent::Money(float pValue, float pValueInWallet) {
  Design("ClaimableMoney:" + indexAndWorld, pValue);
  Design("TotalMoney:" + indexAndWorld, pValueInWallet);
}
void Analytics::LevelEvent::Score(float pValue) {
  Design("Score:" + indexAndWorld, pValue);
}
void Analytics::LevelEvent::Progression(float pValue) {
  Design("Progression:" + indexAndWorld, pValue);
}
void Analytics::LevelEvent::PlayerPerformance(const std::string& pName, int32_t pValue) {
  PlayerPerformance(pName, std::to_string(pValue));
}
void Analytics::LevelEvent::PlayerPerformance(const std::string& pName, float pValue) {
  PlayerPerformance(pName, FloatText(pValue));
}
// The value becomes the last part of the name and no number is sent with it, so each different
// value makes a different event. The two numeric overloads only turn their value into text and end
// here.
void Analytics::LevelEvent::PlayerPerformance(const std::string& pName, const std::string& pValue) {
  Design("PlayerPerformance:" + indexAndWorld + ":" + pName + ":" + pValue);
}
// The upgrade's name leads and its level ends the name: Speed at 5 in Level_0003 without a world
// gives SpeedLvl:Level_0003:5.
void Analytics::LevelEvent::IncrementalUpgrade(const std::string& pName, int32_t pLevel) {
  Design(pName + "Lvl:" + indexAndWorld + ":" + std::to_string(pLevel));
}
void Analytics::LevelEvent::IncrementalOfflineReward(float pValue) {
  Design("OfflineReward:" + indexAndWorld, pValue);
}

Analytics::StepEvent::StepEvent(LevelEvent& pLevel, int32_t pIndex)
    : levelEvent(pLevel), index(Padded("Part_", pIndex)) {}

// A step is reported under its level's index only, never under the level's id. It notes its own
// start, so timing a step leaves the level's timing alone.
void Analytics::StepEvent::ProgressionStart() {
  Progress(platform::ProgressionStatus::Start, levelEvent.index, index);
  sessionPlaytimeStart = Playtime();
}
void Analytics::StepEvent::ProgressionComplete() {
  Progress(platform::ProgressionStatus::Complete, levelEvent.index, index);
  ProgressionTime();
}
void Analytics::StepEvent::ProgressionFailed() {
  Progress(platform::ProgressionStatus::Fail, levelEvent.index, index);
  ProgressionTime();
}
// Names both level and step, as in Time:Level_0003:Part_0002, so equal step numbers in different
// levels stay apart.
void Analytics::StepEvent::ProgressionTime() {
  Design("Time:" + levelEvent.index + ":" + index, Playtime() - sessionPlaytimeStart);
}
void Analytics::StepEvent::CustomEvent(const std::string& pEventName) {
  Design(levelEvent.index + ":" + index + ":" + pEventName);
}
void Analytics::StepEvent::CustomEvent(const std::string& pEventName, float pEventValue) {
  Design(levelEvent.index + ":" + index + ":" + pEventName, pEventValue);
}
void Analytics::StepEvent::Reset() {
  Design("Reset:" + levelEvent.index + ":" + index);
}
void Analytics::StepEvent::Skip() {
  Design("Skip:" + levelEvent.index + ":" + index);
}

}  // namespace BrellowTools::NiloManager
