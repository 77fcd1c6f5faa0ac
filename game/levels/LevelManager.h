#pragma once
// Runs the level sequence: where the player is (level index, level number, bonus level), the coin
// balance, the level in the scene and its room, throws, misses and breaks while it is played, its
// completion, coins and bonus levels, and the reports to the level's analytics object. It also keeps
// the one-second play clock that arms the end-of-level interstitial.
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/characters/LevelPort.h"
#include "game/flow/LevelPort.h"
#include "game/flow/SavedKeys.h"
#include "game/levels/LevelDesign.h"
#include "game/targets/BreakReports.h"
#include "game/throwing/LevelPort.h"

namespace engine {
class Node;
class SceneObject;
}  // namespace engine
namespace Brellow::NiloSDK::Analytics {
class ILevel;
}
class Level;

// It is the level port of each library below it (the game manager's start-up, the props' break
// reports, the characters' and the thrower's shop and level questions): it installs itself as each
// when it wakes and takes itself out when it goes.
class LevelManager : public engine::Component,
                     public flow::LevelPort,
                     public targets::BreakReports,
                     public characters::LevelPort,
                     public throwing::LevelPort {
 public:
  static constexpr const char* LEVEL = SavedKeys::LEVEL;
  static constexpr const char* EVENT_LEVEL = SavedKeys::EVENT_LEVEL;
  static constexpr const char* BONUS_LEVEL = SavedKeys::BONUS_LEVEL;
  static constexpr const char* IS_BONUS_LEVEL_ACTIVE = SavedKeys::IS_BONUS_LEVEL_ACTIVE;
  static constexpr const char* COINS = SavedKeys::COINS;

  /// Name of the level design asset (assets/levels/NAME.json).
  std::string levelDesignName = "LevelDesign";
  /// Parent of the level in the scene; a level placed under it at design time is played unchanged.
  engine::Ref<engine::SceneObject> levelContainer;
  /// A bonus level follows every normal level whose number is a multiple of this; 0: none.
  int32_t bonusLevelInterval = 5;
  int32_t squareCrossPromoStartAtLevel = 2;
  int32_t squareCrossePromoLevelInterval = 5;
  int32_t ratingPopupShowsAtLevel = 3;
  /// The coin balance.
  int32_t coins = 0;
  /// Room texture names to pick from at each load (each list non-empty).
  std::vector<std::string> floorTextures, wallsTextures, ceilingTextures;

  static LevelManager* instance() { return _instance.Get(); }

  void Reflect(engine::Reflector& r) override;
  /// Claims the instance, loads the level design, reads the saved progress and balance and installs
  /// the level ports.
  void Awake() override;
  /// Subscribes to the game manager's events, shows the balance, checks the square promotion.
  void Start() override;
  void OnDestroy() override;

  /// The level lists (never null once awake; empty lists when the asset is missing).
  LevelDesign& levelDesign() const { return *_levelDesign; }
  float levelProgression() const override { return _levelProgression; }
  /// 1-based index into the active level list.
  int32_t level() const { return _level + 1; }
  /// 1-based index into the bonus level list.
  int32_t bonusLevel() const { return _bonusLevel + 1; }
  /// The level number shown and reported.
  int32_t eventLevel() const { return _eventLevel; }
  int32_t coinMultiplicator() const { return _coinMultiplicator; }
  bool isBonusLevelActive() const { return _isBonusLevelActive; }
  Level* loadedLevel() const;
  /// The loaded level's node (thrown objects are put under it), nullptr when none is loaded.
  engine::Node* LevelRoot() const override;
  /// Template name of the loaded level ("" when it was placed in the scene at design time).
  const std::string& loadedTemplate() const { return _loadedTemplate; }
  int32_t brokenProps() const { return _brokenProps; }
  int32_t thrownProjectiles() const { return _thrownProjectiles; }
  int32_t missedThrows() const { return _missedThrows; }
  int32_t currentStep() const { return _currentStep; }
  int32_t secondsElapsedInLevel() const { return _secondsElapsedInLevel; }
  int32_t totalSecondsElapsedInLevel() const { return _totalSecondsElapsedInLevel; }
  float maxFOV() const { return _maxFOV; }
  bool playClockRunning() const;

  /// Puts the current level into the scene (the index wraps to 0 past the end of the list),
  /// dresses its room with random textures, shows the level number, fetches its analytics object.
  /// A level template that cannot be loaded (missing, malformed, no Level component) is skipped
  /// with one error line naming its file, and the next one of the list is loaded in its place (the
  /// next bonus level for a bonus level; the normal level when no bonus level loads).
  void LoadLevel();
  /// Start-up: chooses the A/B test lists, then loads the saved level.
  void LoadStartLevel() override;
  /// True when the last LoadLevel found no level at all to put into the scene (an empty list, or
  /// not one template of it loads): the game cannot go on.
  bool noPlayableLevel() const { return _noPlayableLevel; }
  void ABTestLevelValueUpdate(bool pABTestValue);
  /// Balance minus `pAmount`, stored and shown; callers check the balance first.
  void UseCoins(int32_t pAmount) override;
  /// Balance plus `pAmount`, stored, shown and reported.
  void AddCoins(int32_t pAmount);
  void ProjectileThrown() override { ++_thrownProjectiles; }
  void MissedThrow() override { ++_missedThrows; }
  /// A prop of the loaded level broke: counts it while in game (returns whether it counted), may
  /// complete the level.
  bool PropBroken() override;
  void UpdateMultiplicator(int32_t pValue) { _coinMultiplicator = pValue; }
  /// Pays the multiplied reward's extra (the base was paid at completion).
  void ClaimMultipliedCoins();
  /// Widens the yaw span seen in this level with `pYAngle` (degrees) and recomputes `maxFOV`.
  void SetMaxFOV(float pYAngle) override;
  /// The balance (`coins`), for both shops.
  int32_t Coins() const override { return coins; }
  /// Reports a video-only character unlock ("Skin" and its type name).
  void OnlyRVCharacterUnlocked(CharacterTypes pType) override;
  /// Reports a character paid with coins, before the coins are taken.
  void CharacterUnlocked(int32_t pPrice) override;
  /// Reports a projectile unlocked by video ("Object" and its type name).
  void ProjectileUnlocked(ProjectileTypes pType) override;
  /// Reports a projectile unlock or upgrade paid with coins, before the coins are taken.
  void ProjectileUpgraded(int32_t pPrice) override;
  /// Jumps to level `pLevel` (1-based, not stored) through a reset; ignored past the list's end.
  void ChangeLevelDebug(int32_t pLevel);

 private:
  void InstallPorts();
  void RemovePorts();
  friend engine::Routine PlayClock(LevelManager& self);
  friend engine::Routine LoadNextFrame(LevelManager& self);
  /// The first template of `pList` from `pStart` on (wrapping round) that loads as a level, put
  /// into the level container; `pIndex` is set to its index. Null when none loads.
  Level* InstantiateFirstLoadable(const std::vector<std::string>& pList, size_t pStart, size_t& pIndex);
  void Play();
  void LevelComplete();
  void Gameover();
  void Reset();
  void LevelStepComplete(int32_t pStep);
  void SquareCrossPromoCheck();
  void PlayClockTick();
  Brellow::NiloSDK::Analytics::ILevel* Analytics() const { return _levelAnalytics; }
  void Report(const std::string& pName, float pValue);
  void Report(const std::string& pName);

  static inline engine::Ref<LevelManager> _instance;
  std::shared_ptr<LevelDesign> _levelDesign;
  float _levelProgression = 0;
  int32_t _level = 0;
  int32_t _bonusLevel = 0;
  int32_t _coinMultiplicator = 0;
  bool _isBonusLevelActive = false;
  engine::Ref<Level> _loadedLevel;
  std::string _loadedTemplate;
  std::string _stepName;  // kept storage for a step's event name
  int32_t _eventLevel = 1;
  int32_t _secondsElapsedInLevel = 0;
  int32_t _totalSecondsElapsedInLevel = 0;
  int32_t _adInterIndex = 0;
  engine::RoutineHandle _playClock;
  Brellow::NiloSDK::Analytics::ILevel* _levelAnalytics = nullptr;
  int32_t _thrownProjectiles = 0;
  int32_t _missedThrows = 0;
  int32_t _brokenProps = 0;
  int32_t _currentStep = 0;
  float _minRotAngle = 0;
  float _maxRotAngle = 0;
  float _maxFOV = 0;
  bool _warnedNoBonusLevels = false;
  bool _shootInterNextReset = false;
  bool _noPlayableLevel = false;
};
