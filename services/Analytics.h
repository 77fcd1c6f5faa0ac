#pragma once
// The publisher SDK's level analytics as the game reaches it: one level object per level number,
// whose reports carry the level's name ("Level_0007:PlayerPerf:...") and go to the internal analytics
// manager, which hands them to the analytics and attribution adapters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brellow::NiloSDK::Analytics {

/// A level's analytics object.
class ILevel {
 public:
  virtual ~ILevel() = default;
  virtual void ProgressionStart() = 0;
  virtual void ProgressionComplete() = 0;
  virtual void ProgressionFailed() = 0;
  virtual void PostTime() = 0;
  virtual void Score(int32_t pScore) = 0;
  virtual void Progression(int32_t pPercentage) = 0;
  virtual void EarnMoney(int32_t pEarnedValue, int32_t pTotalValue) = 0;
  virtual void Reset() = 0;
  virtual void Skip() = 0;
  /// A name-only event "L:" + pEventName.
  virtual void CustomEvent(const std::string& pEventName) = 0;
  /// An event "L:" + pEventName with a value.
  virtual void CustomEvent(const std::string& pEventName, float pEventValue) = 0;
};

/// The level object: every name it sends starts with its level name.
class Level final : public ILevel {
 public:
  explicit Level(std::string pLevelNumber);
  const std::string& LevelNumber() const { return _levelNumber; }
  /// "Level_" + the number padded with '0' to 4 digits ("Level_0007"); a number that is not all
  /// digits is used unchanged.
  const std::string& formattedLevelNumber() const { return _formattedLevelNumber; }
  static std::string FormatLevelName(std::string_view pLevelNumber);

  void ProgressionStart() override;
  void ProgressionComplete() override;
  void ProgressionFailed() override;
  void PostTime() override;
  void Score(int32_t pScore) override;
  void Progression(int32_t pPercentage) override;
  void EarnMoney(int32_t pEarnedValue, int32_t pTotalValue) override;
  void Reset() override;
  void Skip() override;
  void CustomEvent(const std::string& pEventName) override;
  void CustomEvent(const std::string& pEventName, float pEventValue) override;

 private:
  std::string _levelNumber;
  std::string _formattedLevelNumber;
  std::string _eventName;  // kept storage: a level's events come in frames of play
  double _levelStartedDate = 0;
};

/// The SDK's analytics access (`BrellowSDK::Analytics()`).
class AnalyticsManager {
 public:
  /// Starts the internal analytics manager when the player's stored consent is given; otherwise
  /// nothing (analytics then start when the player accepts).
  void Initialize();
  /// The level object of that number, created on first request and kept for the run.
  ILevel& GetLevel(int32_t pLevelNumber);
  ILevel& GetLevel(const std::string& pLevelName);
  /// Reports without a level prefix.
  void LevelStarted(const std::string& pLevelName);
  void LevelPassed(const std::string& pLevelName, int32_t pScore);
  void LevelFailed(const std::string& pLevelName, int32_t pScore);
  void CustomEvent(const std::string& pEventName);
  void CustomEvent(const std::string& pEventName, float pEventValue);
  size_t levelCount() const { return _analyticsLevels.size(); }

 private:
  std::vector<std::unique_ptr<Level>> _analyticsLevels;
};

}  // namespace Brellow::NiloSDK::Analytics
