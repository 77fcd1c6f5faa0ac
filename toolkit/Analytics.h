#pragma once
// The toolkit's older level API: level events ("Level_0003", optional id and world) with step
// events ("Part_0001"), talking to the analytics SDK directly and timing levels by the toolkit's
// play clock (AnalyticsTime), which leaves out pauses. The game's own code does not use it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Installed.h"

namespace BrellowTools::NiloManager {

class Analytics {
 public:
  class LevelEvent;

  class StepEvent {
   public:
    StepEvent(LevelEvent& pLevel, int32_t pIndex);
    LevelEvent& levelEvent;
    std::string index;  ///< "Part_" + the step index printed with "0000"
    float sessionPlaytimeStart = 0;
    void ProgressionStart();
    void ProgressionComplete();
    void ProgressionFailed();
    void ProgressionTime();
    void CustomEvent(const std::string& pEventName);
    void CustomEvent(const std::string& pEventName, float pEventValue);
    void Reset();
    void Skip();
  };

  class LevelEvent {
   public:
    LevelEvent(int32_t pIndex, const std::string& pId);
    std::string index;  ///< "Level_" + the index printed with "0000"
    std::string id;     ///< "LvlId_" + the id
    bool hasId = false;
    std::string world;          ///< "World_" + the world index printed with "0000"
    std::string indexAndWorld;  ///< `index`, or after SetWorld the world index + ":" + `world`
    bool hasWorld = false;
    std::map<int32_t, std::unique_ptr<StepEvent>> stepEvents;
    StepEvent* bStepEvent = nullptr;
    float sessionPlaytimeStart = 0;

    void SetWorld(int32_t pIndex);
    StepEvent& GetStep(int32_t pIndex);
    void CustomEvent(const std::string& pEventName);
    void CustomEvent(const std::string& pEventName, float pEventValue);
    void ProgressionStart();
    void ProgressionComplete();
    void ProgressionFailed();
    void ProgressionTime();
    void Reset();
    void Skip();
    void Money(float pValue, float pValueInWallet);
    void Score(float pValue);
    void Progression(float pValue);
    void PlayerPerformance(const std::string& pName, int32_t pValue);
    void PlayerPerformance(const std::string& pName, float pValue);
    void PlayerPerformance(const std::string& pName, const std::string& pValue);
    void IncrementalUpgrade(const std::string& pName, int32_t pLevel);
    void IncrementalOfflineReward(float pValue);
  };

  /// A run's level events, made on first use by GetLevel; owned by the publisher services.
  struct Levels : engine::Installed<Levels> {
    Levels() = default;
    ~Levels() { Uninstall(*this); }
    Levels(const Levels&) = delete;
    Levels& operator=(const Levels&) = delete;

    std::map<int32_t, std::unique_ptr<LevelEvent>> events;
    LevelEvent* last = nullptr;  ///< the one asked for last
  };

  static void CustomEvent(const std::string& pEventName);
  static void CustomEvent(const std::string& pEventName, float pEventValue);
  /// The level event of `pIndex`, made with `pId` on first use (a later id is ignored).
  static LevelEvent& GetLevel(int32_t pIndex, const std::string& pId = "");
  /// The play clock now (0 without the clock).
  static float Playtime();
  /// A float as the game's texts show it ("1.5", "2").
  static std::string FloatText(float pValue);
};

}  // namespace BrellowTools::NiloManager
