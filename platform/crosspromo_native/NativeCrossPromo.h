#pragma once
// The publisher's native cross-promotion and consent library, as this build has it: a library with a
// thread of its own. Every call is queued to that thread and answered from it, after a delay, through
// the callback it was given (as the real library does through the Android bridge): callers must move
// the answers to their own thread. The library keeps the player's consent answer in its own file,
// reads the player's profile (consent region, consent age) and shows its screens — the full-screen
// promotion, the square tile and the consent window — as overlays drawn over the game.
//
// Its clock is the game's: the main thread publishes the time once a frame (AdvanceClock), a call
// made at time t is answered once the clock reaches t + answerDelay, and AdvanceClock returns only
// when every answer due by then has been given. A seeded headless run therefore gets every answer in
// the same frame each time, while the answers still come from the library's own thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Installed.h"
#include "platform/crosspromo_native/CrossPromoFiles.h"

namespace platform {

class PromoOverlays;

/// A game of the publisher shown by the promotion and the square tile.
struct PromotedGame {
  std::string name;
  std::string tagline;
  std::string storePage;
  float hue = 0;  ///< colour of its card, 0..1
};

struct NativeCrossPromoSettings {
  /// The data folder; empty keeps nothing (a fresh run: the answer lives for the run only).
  std::filesystem::path dataDir;
  /// Seconds of the game clock between a call and its answer.
  double answerDelay = 0.25;
  /// The profile when the data folder has none (or a damaged one).
  CrossPromoProfile defaultProfile;
  /// Draw the screens (false: the screens' state is kept, nothing is drawn: unit tests).
  bool overlays = true;
  /// The bundle id the library knows the game under (its own game is not promoted).
  std::string bundle;
  /// The library's calls run on a thread of its own (false: where no thread can be started, as in a
  /// browser page without cross-origin isolation, they run from its queue on the main thread, in
  /// AdvanceClock, at the same game times).
  bool ownThread = true;
};

class NativeCrossPromo : public engine::Installed<NativeCrossPromo> {
 public:
  /// A player this new to the game (seconds since the library first ran on the device) sees no
  /// promotion yet.
  static constexpr int64_t kOnboardingSeconds = int64_t{24} * 60 * 60;

  explicit NativeCrossPromo(NativeCrossPromoSettings pSettings);
  /// Stops the thread; calls still queued are dropped unanswered.
  ~NativeCrossPromo();
  NativeCrossPromo(const NativeCrossPromo&) = delete;
  NativeCrossPromo& operator=(const NativeCrossPromo&) = delete;

  // ---- the library's calls (any thread)
  /// Loads the library's data (profile, stored answer), counts the session; `pDone` is called from
  /// the library's thread.
  void LoadInitialData(std::function<void()> pDone);
  /// The stored consent: 0 accepted, 1 refused, 2 first launch (no answer yet). Outside a consent
  /// region the consent counts as given (0). Answers at once.
  int IsBrellowGdprOptin() const;
  /// Whether the player is in a consent region. Answers at once.
  bool isPolicyWindowEnabled() const;
  int ReturnGDPRAge() const;
  /// The full-screen promotion. In a consent region without an answer, the consent window comes
  /// instead and its answer is reported through `pResult` (3 accepted, 4 refused); in the player's
  /// first day on the device nothing is promoted (`pResult(2)`, then `pClosed`); otherwise
  /// `pResult(0)` once the promotion shows (5 when one is already showing). `pClosed` when it closes.
  void ShowPromotion(std::function<void(int)> pResult, std::function<void()> pClosed);
  /// The consent window; `pCallback(accepted)` once the player answers.
  void OpenBrellowGdprWindow(std::function<void(bool)> pCallback);
  /// Prepares the square tile; `pReady` when it is.
  void FetchSquare(std::function<void()> pReady);
  /// Shows the square tile at (x, y) from the top-left: normalised when `pNormalized`, else in the
  /// interface's units (the 1080-wide authored screen). Scale and rotation are kept but not used.
  void ShowSquare(float pX, float pY, float pScaleX, float pScaleY, float pRotation, bool pNormalized);
  void RemoveSquare();

  // ---- the main thread
  /// Publishes the game clock, waits until every answer due by `pNow` was given (from the library's
  /// thread), then applies the screens it asked for. Once a frame.
  void AdvanceClock(double pNow);

  enum class Screen { None, Consent, Promotion };
  Screen screen() const { return _screen; }
  bool squareShown() const { return _squareShown; }
  /// The square's position as asked, from the top-left: normalised, or screen pixels.
  float squareX() const { return _squareX; }
  float squareY() const { return _squareY; }
  bool squareNormalized() const { return _squareNormalized; }
  /// Store pages a click on a promoted game would have opened, in order.
  const std::vector<std::string>& storePagesOpened() const { return _storePages; }
  /// The library's thread (no thread's id when it runs on the main loop's queue).
  std::thread::id threadId() const { return _thread.get_id(); }
  /// Sessions the library has seen on this device, this one included (after LoadInitialData).
  int64_t sessions() const {
    auto lock = MainThreadLock();
    return _state.sessions;
  }
  const std::vector<PromotedGame>& games() const { return _games; }
  /// The square shows the game at this index of games().
  size_t squareGame() const { return _squareGame; }

  // ---- the player, through the screens' controls (main thread)
  void PlayerAnswersConsent(bool pAccepted);
  void PlayerClosesPromotion();
  void PlayerOpensGame(size_t pIndex);
  void PlayerClosesSquare();

 private:
  struct Job {
    double due;
    std::function<void()> run;  // on the library's thread
  };
  enum class Ui { ShowConsent, ShowPromotion, HideScreen, ShowSquare, HideSquare };
  void Queue(std::function<void()> pRun);  // due after the delay
  void ThreadMain();
  std::unique_lock<std::mutex> MainThreadLock() const;   // _mutex, taken on the main thread
  void RunDueJobs(std::unique_lock<std::mutex>& pLock);  // under _mutex; without a thread of its own
  void PostUi(Ui pCommand);                              // library thread, under _mutex
  void ApplyUi(Ui pCommand);                             // main thread
  std::filesystem::path ConsentPath() const;
  void StoreAnswer(ConsentAnswer pAnswer);  // library thread, under _mutex
  void Save();                              // library thread, under _mutex

  NativeCrossPromoSettings _settings;
  mutable std::mutex _mutex;
  std::condition_variable _wake;  // to the library thread: a job or a new clock
  std::condition_variable _idle;  // to the main thread: an answer was given
  std::deque<Job> _jobs;
  bool _running = false;  // a job is running on the library thread
  bool _stop = false;
  double _now = 0;
  // the library's state (under _mutex)
  bool _loaded = false;
  CrossPromoProfile _profile;
  ConsentState _state;
  std::function<void(bool)> _consentCallback;
  std::function<void(int)> _promotionResult;
  std::function<void()> _promotionClosed;
  bool _promotionOpen = false;
  bool _consentFromPromotion = false;
  std::vector<Ui> _ui;
  std::vector<std::string> _messages;  // log lines, written on the main thread
  // the main thread's view
  Screen _screen = Screen::None;
  bool _squareShown = false;
  float _squareX = 0, _squareY = 0;
  bool _squareNormalized = true;
  float _pendingSquareX = 0, _pendingSquareY = 0;
  bool _pendingSquareNormalized = true;
  std::vector<std::string> _storePages;
  std::vector<PromotedGame> _games;
  size_t _squareGame = 0;
  std::unique_ptr<PromoOverlays> _overlays;
  std::thread _thread;
};

}  // namespace platform
