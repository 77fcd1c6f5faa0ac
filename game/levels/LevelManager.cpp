/*
 * Takes the player through the levels: it restores saved progress on waking, places the due level
 * in the container, counts broken props towards completion, pays coins and paces interstitials.
 * The game manager's events drive it: onPlay starts the play clock, onLevelComplete advances and
 * saves the counters, and onReset destroys the level and loads the next at the end of the frame. A
 * list must be made active before the first load, which is why LoadStartLevel does both in that
 * order. Throw and break counts live in memory until Reset clears them.
 */
#include "game/levels/LevelManager.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "game/flow/FeelCues.h"
#include "game/flow/GameManager.h"
#include "game/flow/Saved.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Screens.h"
#include "game/levels/InterstitialPacing.h"
#include "game/levels/Level.h"
#include "game/levels/Room.h"
#include "game/targets/BreakReports.h"
#include "game/targets/Breakable.h"
#include "game/throwing/Player.h"
#include "services/Advertisement.h"
#include "services/BrellowSDK.h"
#include "toolkit/AudioManager.h"

namespace {
// The event name of a level step, written into `pOut`'s storage (steps come in frames of play).
const std::string& Step(std::string& pOut, const char* pName, int32_t pStep) {
  // A sign and ten digits are the longest int32_t, so to_chars always fits; it writes no
  // terminator, hence the append up to its end pointer.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, pStep).ptr;
  pOut.reserve(64);  // once: every step's name fits
  pOut.assign(pName).append(digits, end);
  // The result refers to the caller's string, so it holds this name only until the next call with
  // the same storage.
  return pOut;
}

engine::TexturePtr PickTexture(const std::vector<std::string>& pNames, const char* pWhat) {
  if (pNames.empty()) {
    engine::Log::Warning(std::string("LevelManager: no ") + pWhat + " textures to pick from");
    return nullptr;
  }
  const int i = engine::Random::Shared().Range(0, static_cast<int>(pNames.size()));
  return engine::RenderAssets::GetTexture(pNames[static_cast<size_t>(i)]);
}

void TraceLoad(const std::string& pTemplate, bool pBonus, int32_t pEventLevel, const Level& pLevel) {
  // Leaves before any text is built, so a load pays nothing for tracing that is off.
  if (!engine::Trace::enabled()) return;
  std::string props = "[";
  for (const auto& ref : pLevel.props()) {
    const Breakable* b = ref.Get();
    if (!b) continue;
    // More than the opening bracket means an entry is already in, so a comma is due.
    if (props.size() > 1) props += ",";
    props += "{\"name\":" + engine::Trace::Quote(b->object().name()) +
             ",\"hp\":" + engine::Trace::Number(b->hitpoints) +
             ",\"isInLevel\":" + (b->isInLevel ? "true" : "false") + "}";
  }
  props += "]";
  engine::Trace::Line("level")
      .Str("template", pTemplate)
      .Bool("bonus", pBonus)
      .Int("eventLevel", pEventLevel)
      .Int("coins", pLevel.coins())
      .Raw("props", props)
      .Emit();
}
}  // namespace

// The loop has no exit of its own: Play and LevelComplete stop it through _playClock. The wait
// comes first, so a level that ends within its first second counts none.
engine::Routine PlayClock(LevelManager& self) {
  for (;;) {
    co_await engine::WaitSeconds{1.0f};
    self.PlayClockTick();
  }
}

engine::Routine LoadNextFrame(LevelManager& self) {
  // The destroyed level must have left the container first, or the load would find it and reuse it.
  co_await engine::EndOfFrame{};
  self.LoadLevel();
}

void LevelManager::Reflect(engine::Reflector& r) {
  r.Field("levelDesign", levelDesignName);
  r.Field("levelContainer", levelContainer);
  r.Field("bonusLevelInterval", bonusLevelInterval);
  r.Field("squareCrossPromoStartAtLevel", squareCrossPromoStartAtLevel);
  r.Field("squareCrossePromoLevelInterval", squareCrossePromoLevelInterval);
  r.Field("ratingPopupShowsAtLevel", ratingPopupShowsAtLevel);
  r.Field("floorTextures", floorTextures);
  r.Field("wallsTextures", wallsTextures);
  r.Field("ceilingTextures", ceilingTextures);
}

void LevelManager::Awake() {
  // A second copy leaves here before it installs anything, so it cannot take the ports from the
  // manager in place.
  if (!InitSingleton(*this, _instance)) return;
  // The design is shared read-only; this manager plays its own copy.
  const std::shared_ptr<const LevelDesign> design = LevelDesign::Load(levelDesignName);
  // A design that fails to load becomes an empty one. _levelDesign is therefore never null after
  // this, and LoadLevel reports an empty list instead of reading through null.
  _levelDesign = design ? design->Copy() : std::make_shared<LevelDesign>();
  engine::KeyValueStore& store = Saved();
  _level = store.ReadInt(LEVEL, SavedRules::LEVEL);
  _eventLevel = store.ReadInt(EVENT_LEVEL, SavedRules::EVENT_LEVEL);
  _bonusLevel = store.ReadInt(BONUS_LEVEL, SavedRules::BONUS_LEVEL);
  _isBonusLevelActive = store.ReadInt(IS_BONUS_LEVEL_ACTIVE, SavedRules::IS_BONUS_LEVEL_ACTIVE) == 1;
  coins = store.ReadInt(COINS, SavedRules::COINS);

  // Comes last, so whoever calls through a port finds the design and the counters in place.
  InstallPorts();
}

// Props, characters, the thrower and the game manager sit below the level manager: they ask through
// the ports it installs here and takes out when it goes.
void LevelManager::InstallPorts() {
  flow::LevelPort::Install(*this);
  targets::BreakReports::Install(*this);
  characters::LevelPort::Install(*this);
  throwing::LevelPort::Install(*this);
}

void LevelManager::RemovePorts() {
  flow::LevelPort::Uninstall(*this);
  targets::BreakReports::Uninstall(*this);
  characters::LevelPort::Uninstall(*this);
  throwing::LevelPort::Uninstall(*this);
}

void LevelManager::Start() {
  // Destruction waits for the end of the frame, so a rejected copy may still get here. Without
  // this check it would listen too, and each event would be handled twice.
  if (_instance.Get() != this) return;
  if (GameManager* gm = GameManager::instance()) {
    engine::Listen(gm->onPlay, *this, [this] { Play(); });
    engine::Listen(gm->onLevelComplete, *this, [this] { LevelComplete(); });
    engine::Listen(gm->onGameover, *this, [this] { Gameover(); });
    engine::Listen(gm->onReset, *this, [this] { Reset(); });
  } else {
    engine::Log::Warning("LevelManager: no game manager in the scene; levels will not be played");
  }
  // The balance is shown here because screens install themselves when they wake and could still be
  // absent during Awake.
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateCoins(coins);
  SquareCrossPromoCheck();
}

void LevelManager::OnDestroy() {
  // A rejected copy never held the slot or the ports, so it must leave those of the other manager
  // alone.
  if (_instance.Get() != this) return;
  RemovePorts();
  ReleaseSingleton(*this, _instance);
}

Level* LevelManager::loadedLevel() const {
  return _loadedLevel.Get();
}

engine::Node* LevelManager::LevelRoot() const {
  const Level* level = loadedLevel();
  return level ? &level->node() : nullptr;
}

bool LevelManager::playClockRunning() const {
  return engine::Routines::IsRunning(_playClock);
}

// Events are dropped until a first level has loaded. After that the pointer stays on the loaded
// level's analytics until the next load, so coins paid in LevelComplete still count for the level
// just played, although _eventLevel has moved on.
void LevelManager::Report(const std::string& pName, float pValue) {
  if (_levelAnalytics) _levelAnalytics->CustomEvent(pName, pValue);
}

void LevelManager::Report(const std::string& pName) {
  if (_levelAnalytics) _levelAnalytics->CustomEvent(pName);
}

// Tries each name once, from pStart and wrapping round: with 5 names and pStart 3 the order is 3,
// 4, 0, 1, 2. Returns the first that has a Level and sets pIndex to it; when none will do it
// returns null and leaves pIndex alone. An empty list never enters the loop, so the modulo cannot
// divide by zero.
Level* LevelManager::InstantiateFirstLoadable(const std::vector<std::string>& pList, size_t pStart,
                                              size_t& pIndex) {
  engine::World& world = engine::World::Current();
  engine::SceneObject* container = levelContainer.Get();
  for (size_t k = 0; k < pList.size(); ++k) {
    const size_t i = (pStart + k) % pList.size();
    std::string error;
    const engine::SceneObject* proto = world.LoadTemplate(pList[i], &error);
    // The error text doubles as the failure flag. After these checks it is empty only when the
    // template exists and has a Level, which the dereference below relies on; a template that
    // comes with an error text is skipped as well.
    if (proto && !proto->GetComponent<Level>())
      error = "templates/" + pList[i] + ".json: has no Level component";
    if (!proto && error.empty()) error = "templates/" + pList[i] + ".json: cannot be loaded";
    if (!error.empty()) {
      // Each line break becomes "; " so that a skipped level takes one log line. The search can
      // resume at the same place because the replacement holds no line break.
      for (size_t nl = error.find('\n'); nl != std::string::npos; nl = error.find('\n', nl))
        error.replace(nl, 1, "; ");
      engine::Log::Error("LevelManager: level '" + pList[i] + "' skipped: " + error);
      continue;
    }
    pIndex = i;
    return world.Instantiate(*proto, container ? &container->node() : nullptr)->GetComponent<Level>();
  }
  return nullptr;
}

// Prefers a level already in the container, then the due bonus level, then the due normal one.
// Entries that cannot be loaded are skipped, and the saved index moves to the one really played,
// so that later progress counts from there.
void LevelManager::LoadLevel() {
  const auto& levels = *_levelDesign->levels();
  _noPlayableLevel = false;
  // After the last level the list starts over: with 30 levels a stored 30 becomes 0. _eventLevel
  // is left alone and goes on counting.
  if (_level >= static_cast<int32_t>(levels.size())) {
    _level = 0;
    Saved().SetInt(LEVEL, 0);
  }
  engine::SceneObject* container = levelContainer.Get();
  engine::SceneObject* placed = nullptr;
  if (container) {
    for (engine::Node* child : container->node().children()) {
      // A level destroyed in this frame can still be a child of the container and must not be
      // taken for the next one.
      if (!child->object().isDestroying()) {
        placed = &child->object();
        break;
      }
    }
  }
  Level* level = nullptr;
  std::string templateName;
  if (placed) {
    // A placed object wins over the lists even when it has no Level: then nothing else is tried.
    // Its template name stays empty.
    level = placed->GetComponent<Level>();
    if (!level)
      engine::Log::Error("LevelManager: '" + placed->Path() + "' in the level container is not a level");
  } else {
    size_t index = 0;
    const auto& bonus = _levelDesign->bonusLevels;
    if (_isBonusLevelActive && bonus.empty() && !_warnedNoBonusLevels) {
      // The design has no bonus level: the next normal level is played in its place (said once a run).
      _warnedNoBonusLevels = true;
      engine::Log::Warning("LevelManager: a bonus level is due but '" + levelDesignName +
                           "' has no bonus levels: the next level is played as the bonus level");
    }
    if (_isBonusLevelActive && !bonus.empty()) {
      // Once every bonus level was played, the bonus levels come round again.
      const size_t due = static_cast<size_t>(_bonusLevel) % bonus.size();
      level = InstantiateFirstLoadable(bonus, due, index);
      if (level) {
        templateName = bonus[index];
        // Moves the counter on by the number of entries skipped. With 5 bonus levels and
        // _bonusLevel 8, entry 3 is due; if entry 1 is the first to load, the step is (1 + 5 - 3)
        // % 5 = 3, and 11 % 5 is 1 again. Adding the size first keeps the unsigned subtraction
        // from going below zero.
        if (index != due) {
          _bonusLevel += static_cast<int32_t>((index + bonus.size() - due) % bonus.size());
          Saved().SetInt(BONUS_LEVEL, _bonusLevel);
        }
      }
    }
    // Also reached when a bonus level is due but the bonus list is empty or none of it loads.
    if (!level && !levels.empty()) {
      const size_t due = _level >= 0 ? static_cast<size_t>(_level) : 0;
      level = InstantiateFirstLoadable(levels, due, index);
      if (level) {
        templateName = levels[index];
        // Storing the index makes the skip last: if 4 is due but 4 and 5 cannot be loaded, _level
        // becomes 6 and completion leads on to 7.
        if (index != due || _level < 0) {
          _level = static_cast<int32_t>(index);
          Saved().SetInt(LEVEL, _level);
        }
      }
    }
    if (!level) {
      engine::Log::Error(
          levels.empty()
              ? "LevelManager: no level to load: the level list of '" + levelDesignName + "' is empty"
              : "LevelManager: no level to load: not one of the " + std::to_string(levels.size()) +
                    " levels of '" + levelDesignName + "' can be loaded");
    }
  }
  if (!level) {
    // Cleared at the top of each load, so the flag speaks of the latest one only.
    _noPlayableLevel = true;
    return;
  }
  _loadedLevel = level;
  _loadedTemplate = templateName;
  engine::TexturePtr floor = PickTexture(floorTextures, "floor");
  engine::TexturePtr walls = PickTexture(wallsTextures, "wall");
  engine::TexturePtr ceiling = PickTexture(ceilingTextures, "ceiling");
  level->SetupRoom(floor, walls, ceiling);
  // Display and analytics take the 1-based _eventLevel, not the list index, so levels met again
  // after the list starts over carry new numbers.
  if (Screens* ui = Screens::CurrentOrNull()) ui->SetLevelDisplays(_eventLevel);
  _levelAnalytics = &Brellow::BrellowSDK::Analytics().GetLevel(_eventLevel);
  // What the level's throws take is made now, not in its frames of play.
  if (Player* player = Player::instance()) player->PrepareThrowables();
  TraceLoad(templateName, _isBonusLevelActive, _eventLevel, *level);
}

void LevelManager::ABTestLevelValueUpdate(bool pABTestValue) {
  // Changes only the list; a level already in the scene stays until the next load.
  _levelDesign->UpdateABTestLevels(pABTestValue);
}

// The amount is widened to 64 bits before its sign is turned, so even the lowest int32_t cannot
// overflow.
void LevelManager::UseCoins(int32_t pAmount) {
  // Callers check the balance first; a payment past it still leaves 0, never a negative balance.
  coins = engine::SaturatingAdd(coins, -static_cast<int64_t>(pAmount), 0);
  Saved().SetInt(COINS, coins);
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateCoins(coins);
  if (auto* cues = flow::FeelCues::CurrentOrNull(); cues && pAmount > 0) cues->onCoinsSpent.Raise(pAmount);
}

void LevelManager::AddCoins(int32_t pAmount) {
  // Kept for the report: with 40 coins and 25 earned, the events carry 25 and 40 while the balance
  // is already 65.
  const int32_t before = coins;
  // A full purse stays full: the balance never wraps round to a negative one.
  coins = engine::SaturatingAdd(coins, pAmount, 0);
  Saved().SetInt(COINS, coins);
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateCoins(coins);
  Report("MoneyEarned:EndLevelEarnings", static_cast<float>(pAmount));
  Report("MoneyEarned:PrevInWallet", static_cast<float>(before));
  if (auto* cues = flow::FeelCues::CurrentOrNull(); cues && pAmount > 0) cues->onCoinsEarned.Raise(pAmount);
}

void LevelManager::LoadStartLevel() {
  levelDesign().UpdateABTestLevels(true);
  LoadLevel();
}

// Returns false and counts nothing unless the game is in play, so props that break before or after
// a round leave the progress alone.
bool LevelManager::PropBroken() {
  GameManager* gm = GameManager::instance();
  if (!gm || gm->state != GameState::InGame) return false;
  Level* level = _loadedLevel.Get();
  ++_brokenProps;
  const float propCount = level ? static_cast<float>(level->props().size()) : 0.0f;
  // With 20 props and 75 percent the target is 15. The 4th break gives 0.27 and passes the first
  // quarter, the 8th gives 0.53, the 12th 0.8, and the 15th completes the level.
  const float target = (level ? level->breakPercentage : 100.0f) / 100.0f * propCount;
  _levelProgression = static_cast<float>(_brokenProps) / target;
  if (Screens* ui = Screens::CurrentOrNull()) {
    // The target can be a fraction: 10 props at 75 percent make 7.5. After 7 breaks the 0.5 left
    // is shown as 1, and the 8th break completes the level.
    ui->UpdateRemaingObjects(static_cast<int32_t>(std::ceil(target - static_cast<float>(_brokenProps))));
    ui->UpdateProgressionJauge(_levelProgression);
  }
  // Tested from the highest threshold down, because a progress of 0.8 passes the lower ones too.
  if (_levelProgression >= 1.0f) {
    LevelStepComplete(4);
    gm->LevelComplete();
  } else if (_levelProgression >= 0.75f) {
    LevelStepComplete(3);
    if (level) level->OutlineProps();
  } else if (_levelProgression >= 0.5f) {
    LevelStepComplete(2);
  } else if (_levelProgression >= 0.25f) {
    LevelStepComplete(1);
  }
  return true;
}

void LevelManager::LevelStepComplete(int32_t pStep) {
  // pStep is a ceiling, not the step reported. If the very first break reaches one half, the call
  // with 2 reports Step_1, and the next break reports Step_2.
  if (_currentStep >= pStep) return;
  // One step per call, whatever the threshold: a break that jumps a threshold leaves the count behind.
  ++_currentStep;
  Report(Step(_stepName, "PlayerPerf:ThrownObjects:Step_", _currentStep),
         static_cast<float>(_thrownProjectiles));
  Report(Step(_stepName, "PlayerPerf:BrokenObjects:Step_", _currentStep), static_cast<float>(_brokenProps));
  Report(Step(_stepName, "PlayerPerf:MissedShots:Step_", _currentStep), static_cast<float>(_missedThrows));
  Report(Step(_stepName, "PlayerPerf:MaxFOV:Step_", _currentStep), _maxFOV);
}

void LevelManager::ClaimMultipliedCoins() {
  const Level* level = _loadedLevel.Get();
  const int32_t base = level ? level->coins() : 0;
  // The pointer hands out 2 to 4; a claim before it ever swung must not take coins away.
  const int32_t total = engine::ClampToInt32(static_cast<int64_t>(base) * std::max(_coinMultiplicator, 1));
  // LevelComplete has already paid the base, so only the difference is added: a base of 25 times 3
  // makes 75, of which 50 is paid here, while the screen shows the whole 75.
  AddCoins(engine::SaturatingAdd(total, -static_cast<int64_t>(base)));
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateGainedCoins(total);
}

// Measures how much the player has seen: the span of angles plus the camera's own view. Angles
// from -20 to 35 with a field of view of 60 give 115. Both limits start from 0 after a Reset, so
// turning only between 30 and 40 counts as a span of 40.
void LevelManager::SetMaxFOV(float pYAngle) {
  _minRotAngle = std::min(_minRotAngle, pYAngle);
  _maxRotAngle = std::max(_maxRotAngle, pYAngle);
  const engine::Camera* camera = engine::Camera::main();
  _maxFOV = (_maxRotAngle - _minRotAngle) + (camera ? camera->fieldOfView : 0.0f);
}

void LevelManager::OnlyRVCharacterUnlocked(CharacterTypes pType) {
  Report("PlayerPerf:UnlockShop:Skin:" + std::string(CharacterTypesName(pType)));
}

void LevelManager::CharacterUnlocked(int32_t pPrice) {
  Report("MoneySpent:UnlockSkin", static_cast<float>(pPrice));
  // Reads the balance as it stands at the call, so it is the amount before the purchase only if
  // the caller reports before paying.
  Report("MoneySpent:PrevInWallet", static_cast<float>(coins));
}

void LevelManager::ProjectileUnlocked(ProjectileTypes pType) {
  Report("PlayerPerf:UnlockShop:Object:" + std::string(ProjectileTypesName(pType)));
}

void LevelManager::ProjectileUpgraded(int32_t pPrice) {
  Report("MoneySpent:UpgradeObject", static_cast<float>(pPrice));
  Report("MoneySpent:PrevInWallet", static_cast<float>(coins));
}

// Takes the 1-based number, so 3 selects index 2; a number past the end of the active list is
// ignored without a log line. The index is not saved here: it reaches the store at the next
// completion, or when a load has to correct it.
void LevelManager::ChangeLevelDebug(int32_t pLevel) {
  if (pLevel < 1) {
    engine::Log::Warning("LevelManager.ChangeLevelDebug: level numbers start at 1, not " +
                         std::to_string(pLevel));
    return;
  }
  if (pLevel > static_cast<int32_t>(_levelDesign->levels()->size())) return;
  _level = pLevel - 1;
  if (GameManager* gm = GameManager::instance()) gm->Reset();
}

void LevelManager::Play() {
  if (_levelAnalytics) _levelAnalytics->ProgressionStart();
  // Every onPlay starts the clock; a clock still running from an earlier start is replaced.
  engine::Routines::Stop(_playClock);
  _playClock = engine::Routines::Start(*this, PlayClock(*this));
}

// Keeps two counts. _secondsElapsedInLevel paces the interstitials and can carry over to the next
// level, since Reset leaves it alone; _totalSecondsElapsedInLevel is the time in this level, for
// the reports, and Reset clears it.
void LevelManager::PlayClockTick() {
  ++_secondsElapsedInLevel;
  ++_totalSecondsElapsedInLevel;
  const InterstitialPacing& pacing = InterstitialPacing::InForce();
  // By the default pacing, the tick that brings the count to 15 on event level 2 or later is the
  // first to get past this.
  if (static_cast<float>(_secondsElapsedInLevel) < pacing.adInterval || _eventLevel < pacing.adStartAtLvl)
    return;
  if (pacing.interIngame) {
    // Cleared before the request, or the next tick would find the interval still over and ask
    // again.
    _secondsElapsedInLevel = 0;
    Report("AdInter:Show:" + std::to_string(_adInterIndex) + ":LevelTime",
           static_cast<float>(_totalSecondsElapsedInLevel));
    // The callback may run after this manager is gone; the handle then reads null, where a plain
    // pointer would dangle.
    engine::Ref<LevelManager> self(this);
    auto done = [self] {
      LevelManager* lm = self.Get();
      if (!lm) return;
      lm->Report("AdInter:Complete:" + std::to_string(lm->_adInterIndex) + ":LevelTime",
                 static_cast<float>(lm->_totalSecondsElapsedInLevel));
      ++lm->_adInterIndex;
    };
    // With no advertisement service the callback runs at once, so the completion is still reported
    // and the index moves on.
    if (auto* ads = BrellowTools::NiloManager::Advertisement::Instance())
      ads->ShowInterstitial("DuringLevel", done);
    else
      done();
  } else {
    // Later ticks may set the flag again without effect; LevelComplete clears it together with the
    // seconds.
    _shootInterNextReset = true;
    if (GameManager* gm = GameManager::instance()) gm->ShootInterNextReset();
  }
}

void LevelManager::LevelComplete() {
  engine::Routines::Stop(_playClock);
  // Play below the first level with interstitials does not count towards one. Otherwise, by the
  // defaults, 14 seconds on level 1 would make one due a second into level 2. It must run before
  // _eventLevel advances.
  if (_eventLevel < InterstitialPacing::InForce().adStartAtLvl) _secondsElapsedInLevel = 0;
  if (_shootInterNextReset) {
    _secondsElapsedInLevel = 0;
    _shootInterNextReset = false;
  }
  if (_eventLevel == ratingPopupShowsAtLevel) {
    if (Screens* ui = Screens::CurrentOrNull()) ui->ShowRatingPopup();
  }
  if (_levelAnalytics) _levelAnalytics->ProgressionComplete();
  // An interval of 0 turns bonus levels off: r is then the event level, which starts at 1, so it
  // is never 0 and nothing is divided by zero. With an interval of 5, levels 5 and 10 give 0.
  const int32_t r = bonusLevelInterval == 0 ? _eventLevel : _eventLevel % bonusLevelInterval;
  engine::KeyValueStore& store = Saved();
  // The level's progress and its coins reach the save file together: a crash keeps all or none.
  engine::KeyValueStore::Group saveTogether(store);
  // Completing such a level only switches the bonus on and leaves both level numbers as they are.
  // Completing the bonus goes to the other branch and advances them. Without the second condition
  // r would still be 0 after the bonus, and the bonus would never end.
  if (r == 0 && !_isBonusLevelActive) {
    _isBonusLevelActive = true;
    store.SetInt(IS_BONUS_LEVEL_ACTIVE, 1);
  } else {
    if (_isBonusLevelActive) {
      _bonusLevel = engine::SaturatingAdd(_bonusLevel, 1);
      _isBonusLevelActive = false;
      store.SetInt(BONUS_LEVEL, _bonusLevel);
      store.SetInt(IS_BONUS_LEVEL_ACTIVE, 0);
    }
    _eventLevel = engine::SaturatingAdd(_eventLevel, 1);
    _level = engine::SaturatingAdd(_level, 1);
    store.SetInt(LEVEL, _level);
    store.SetInt(EVENT_LEVEL, _eventLevel);
  }
  const int32_t reward = _loadedLevel ? _loadedLevel->coins() : 0;
  // The group above lasts until the function returns, so the balance written in AddCoins belongs
  // to the same save.
  AddCoins(reward);
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateGainedCoins(reward);
}

void LevelManager::Gameover() {
  if (_levelAnalytics) _levelAnalytics->ProgressionFailed();
}

void LevelManager::Reset() {
  _levelProgression = 0;
  _totalSecondsElapsedInLevel = _adInterIndex = _thrownProjectiles = _missedThrows = _brokenProps =
      _currentStep = 0;
  _minRotAngle = _maxRotAngle = _maxFOV = 0;
  // The objects thrown into the level are the thrower's, kept for later throws: out before it goes.
  if (Player* player = Player::instance()) player->TakeBackThrown();
  if (Level* level = _loadedLevel.Get()) engine::World::Current().Destroy(&level->object());
  // The object itself goes only at the end of the frame. Dropping the handle now makes
  // loadedLevel() read null until the next load succeeds.
  _loadedLevel.Reset();
  engine::Routines::Start(*this, LoadNextFrame(*this));
  // After a completion _eventLevel has already advanced, so the check is for the level about to
  // load.
  SquareCrossPromoCheck();
}

// With a start level of 3 and an interval of 4, the square shows at event levels 3, 7 and 11. An
// interval of 0 leaves the start level alone and keeps the modulo from dividing by zero.
void LevelManager::SquareCrossPromoCheck() {
  const int32_t since = _eventLevel - squareCrossPromoStartAtLevel;
  const bool due =
      since == 0 || (squareCrossePromoLevelInterval != 0 && since % squareCrossePromoLevelInterval == 0);
  if (due) Brellow::BrellowSDK::CrossPromo().ShowSquare();
}
