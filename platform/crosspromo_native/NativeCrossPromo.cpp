#include "platform/crosspromo_native/NativeCrossPromo.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Saturating.h"
#include "engine/core/Trace.h"
#include "platform/crosspromo_native/PromoOverlays.h"

namespace platform {
namespace {

int64_t WallSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::vector<PromotedGame> PublisherGames() {
  return {
      {"Tower Tumble", "Stack it high, knock it down", "store://apps/com.rumpusstudio.towertumble", 0.02f},
      {"Paper Pilots", "Fold, throw, fly through the office", "store://apps/com.rumpusstudio.paperpilots",
       0.58f},
      {"Jelly Jam", "Squish the jelly before it sets", "store://apps/com.rumpusstudio.jellyjam", 0.83f},
      {"Brick Bash", "One ball, a thousand bricks", "store://apps/com.rumpusstudio.brickbash", 0.12f},
  };
}

}  // namespace

NativeCrossPromo::NativeCrossPromo(NativeCrossPromoSettings pSettings)
    : _settings(std::move(pSettings)), _profile(_settings.defaultProfile), _games(PublisherGames()) {
  if (_settings.overlays) _overlays = std::make_unique<PromoOverlays>(*this);
  if (_settings.ownThread) _thread = std::thread([this] { ThreadMain(); });
}

NativeCrossPromo::~NativeCrossPromo() {
  {
    auto lock = MainThreadLock();
    _stop = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
  Uninstall(*this);
}

void NativeCrossPromo::Queue(std::function<void()> pRun) {
  {
    auto lock = MainThreadLock();
    _jobs.push_back({_now + _settings.answerDelay, std::move(pRun)});
  }
  _wake.notify_all();
}

void NativeCrossPromo::ThreadMain() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || (!_jobs.empty() && _jobs.front().due <= _now); });
    if (_stop) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _running = true;
    // The job reads and changes the library's state under the lock; the callbacks it gives answers
    // to only queue them for their own thread.
    job.run();
    _running = false;
    _idle.notify_all();
  }
}

std::unique_lock<std::mutex> NativeCrossPromo::MainThreadLock() const {
  if constexpr (!engine::host::kBrowser) return std::unique_lock(_mutex);
  // In the threaded browser build the library's thread hands its file calls to the main thread
  // (Emscripten proxies them), possibly while it holds the lock: the main thread serves them while
  // it waits for the lock, or neither could go on.
  std::unique_lock lock(_mutex, std::defer_lock);
  while (!lock.try_lock()) engine::host::ServeMainThreadCalls();
  return lock;
}

void NativeCrossPromo::RunDueJobs(std::unique_lock<std::mutex>& pLock) {
  (void)pLock;
  // The same order and the same game times as the thread's loop, one job after another.
  while (!_jobs.empty() && _jobs.front().due <= _now) {
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    job.run();
  }
}

void NativeCrossPromo::AdvanceClock(double pNow) {
  std::vector<Ui> ui;
  std::vector<std::string> messages;
  {
    auto lock = MainThreadLock();
    _now = pNow;
    if (!_thread.joinable()) RunDueJobs(lock);
    _wake.notify_all();
    // Every answer due by now is given before the frame goes on. The library answers within
    // microseconds; the bound only keeps a wedged library from freezing the game.
    const auto answeredAll = [this] { return !_running && (_jobs.empty() || _jobs.front().due > _now); };
    bool answered = true;
    if constexpr (engine::host::kBrowser) {
      // The browser's main thread cannot sleep on a condition while it must serve the file calls
      // the library's thread hands it: it waits by serving them.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!answeredAll() && (answered = std::chrono::steady_clock::now() < until)) {
        lock.unlock();
        engine::host::ServeMainThreadCalls();
        lock = MainThreadLock();
      }
    } else {
      answered = _idle.wait_for(lock, std::chrono::seconds(5), answeredAll);
    }
    if (!answered)
      _messages.push_back("cross-promotion library: an answer is late; the game goes on without it");
    ui.swap(_ui);
    messages.swap(_messages);
  }
  for (const std::string& m : messages) engine::Log::Warning(m);
  for (Ui command : ui) ApplyUi(command);
}

std::filesystem::path NativeCrossPromo::ConsentPath() const {
  return _settings.dataDir.empty() ? std::filesystem::path()
                                   : _settings.dataDir / "crosspromo" / "consent.json";
}

void NativeCrossPromo::LoadInitialData(std::function<void()> pDone) {
  Queue([this, done = std::move(pDone)] {
    if (_loaded) {  // a second load answers without reading or counting again
      if (done) done();
      return;
    }
    if (!_settings.dataDir.empty()) {
      const auto dir = _settings.dataDir / "crosspromo";
      // Through the one bounded reader: a missing file is absent, any other fault is a damaged file.
      std::string text, why;
      engine::ReadFault fault = engine::ReadFault::None;
      if (engine::ReadFileText(dir / "profile.json", engine::kMaxSdkFileBytes, text, &why, &fault)) {
        if (auto profile = ParseProfile(text))
          _profile = *profile;
        else
          _messages.push_back(
              "cross-promotion library: the profile file is damaged; the default profile is used");
      } else if (fault != engine::ReadFault::Missing) {
        _messages.push_back("cross-promotion library: the profile file is damaged (" + why +
                            "); the default profile is used");
      }
      if (engine::ReadFileText(dir / "consent.json", engine::kMaxSdkFileBytes, text, &why, &fault)) {
        if (auto state = ParseConsent(text))
          _state = *state;
        else
          _messages.push_back("cross-promotion library: the consent file is damaged; consent is asked again");
      } else if (fault != engine::ReadFault::Missing) {
        _messages.push_back("cross-promotion library: the consent file is damaged (" + why +
                            "); consent is asked again");
      }
    }
    _state.sessions = engine::SaturatingAdd64(_state.sessions, 1);  // a count at the top stays there
    if (_state.firstSeen == 0) _state.firstSeen = WallSeconds();
    Save();
    _loaded = true;
    if (done) done();
  });
}

int NativeCrossPromo::IsBrellowGdprOptin() const {
  auto lock = MainThreadLock();
  if (!_profile.consentRegion) return 0;
  return _state.answer ? static_cast<int>(*_state.answer) : 2;
}

bool NativeCrossPromo::isPolicyWindowEnabled() const {
  auto lock = MainThreadLock();
  return _profile.consentRegion;
}

int NativeCrossPromo::ReturnGDPRAge() const {
  auto lock = MainThreadLock();
  return _profile.gdprAge;
}

void NativeCrossPromo::StoreAnswer(ConsentAnswer pAnswer) {
  _state.answer = pAnswer;
  Save();
}

void NativeCrossPromo::Save() {
  const auto path = ConsentPath();
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // The file as it was stays when the new one cannot be written whole.
  std::string error;
  if (!engine::ReplaceFileText(path, WriteConsent(_state), &error))
    _messages.push_back("cross-promotion library: cannot keep the consent answer: " + error);
}

void NativeCrossPromo::PostUi(Ui pCommand) {
  _ui.push_back(pCommand);
}

void NativeCrossPromo::ShowPromotion(std::function<void(int)> pResult, std::function<void()> pClosed) {
  Queue([this, result = std::move(pResult), closed = std::move(pClosed)]() mutable {
    if (_promotionOpen || _consentCallback) {
      if (result) result(5);
      return;
    }
    _promotionOpen = true;
    _promotionResult = std::move(result);
    _promotionClosed = std::move(closed);
    if (_profile.consentRegion && !_state.answer) {
      // The first promotion in a consent region asks for consent instead.
      _consentFromPromotion = true;
      PostUi(Ui::ShowConsent);
      return;
    }
    if (WallSeconds() - _state.firstSeen < kOnboardingSeconds) {
      // Nothing is promoted while the player is new to the game (the first day on the device).
      _promotionOpen = false;
      auto pendingResult = std::move(_promotionResult);
      auto pendingClosed = std::move(_promotionClosed);
      if (pendingResult) pendingResult(2);
      if (pendingClosed) pendingClosed();
      return;
    }
    PostUi(Ui::ShowPromotion);
    if (_promotionResult) _promotionResult(0);
  });
}

void NativeCrossPromo::OpenBrellowGdprWindow(std::function<void(bool)> pCallback) {
  Queue([this, callback = std::move(pCallback)]() mutable {
    if (_consentCallback || _consentFromPromotion) return;  // the window is open already
    _consentCallback = callback ? std::move(callback) : [](bool) {};
    PostUi(Ui::ShowConsent);
  });
}

void NativeCrossPromo::FetchSquare(std::function<void()> pReady) {
  Queue([ready = std::move(pReady)] {
    if (ready) ready();
  });
}

void NativeCrossPromo::ShowSquare(float pX, float pY, float, float, float, bool pNormalized) {
  Queue([this, pX, pY, pNormalized] {
    _pendingSquareX = pX;
    _pendingSquareY = pY;
    _pendingSquareNormalized = pNormalized;
    PostUi(Ui::ShowSquare);
  });
}

void NativeCrossPromo::RemoveSquare() {
  Queue([this] { PostUi(Ui::HideSquare); });
}

void NativeCrossPromo::ApplyUi(Ui pCommand) {
  static constexpr const char* kNames[] = {"show consent", "show promotion", "hide screen", "show square",
                                           "hide square"};
  engine::Trace::Line("crosspromo").Str("screen", kNames[static_cast<int>(pCommand)]).Emit();
  switch (pCommand) {
    case Ui::ShowConsent: {
      _screen = Screen::Consent;
      if (_overlays) _overlays->ShowConsent(ReturnGDPRAge());
      break;
    }
    case Ui::ShowPromotion:
      _screen = Screen::Promotion;
      if (_overlays) _overlays->ShowPromotion();
      break;
    case Ui::HideScreen:
      _screen = Screen::None;
      if (_overlays) _overlays->HideScreen();
      break;
    case Ui::ShowSquare: {
      {
        auto lock = MainThreadLock();
        _squareX = _pendingSquareX;
        _squareY = _pendingSquareY;
        _squareNormalized = _pendingSquareNormalized;
      }
      _squareGame = (_squareGame + 1) % _games.size();
      _squareShown = true;
      if (_overlays) _overlays->ShowSquare(_squareX, _squareY, _squareNormalized);
      break;
    }
    case Ui::HideSquare:
      _squareShown = false;
      if (_overlays) _overlays->HideSquare();
      break;
  }
}

void NativeCrossPromo::PlayerAnswersConsent(bool pAccepted) {
  if (_screen != Screen::Consent) return;
  ApplyUi(Ui::HideScreen);
  Queue([this, pAccepted] {
    StoreAnswer(pAccepted ? ConsentAnswer::Accepted : ConsentAnswer::Refused);
    if (_consentFromPromotion) {
      _consentFromPromotion = false;
      _promotionOpen = false;
      auto result = std::move(_promotionResult);
      auto closed = std::move(_promotionClosed);
      if (result) result(pAccepted ? 3 : 4);
      if (closed) closed();
      return;
    }
    auto callback = std::move(_consentCallback);
    _consentCallback = nullptr;
    if (callback) callback(pAccepted);
  });
}

void NativeCrossPromo::PlayerClosesPromotion() {
  if (_screen != Screen::Promotion) return;
  ApplyUi(Ui::HideScreen);
  Queue([this] {
    _promotionOpen = false;
    _promotionResult = nullptr;
    auto closed = std::move(_promotionClosed);
    _promotionClosed = nullptr;
    if (closed) closed();
  });
}

void NativeCrossPromo::PlayerOpensGame(size_t pIndex) {
  if (pIndex >= _games.size()) return;
  _storePages.push_back(_games[pIndex].storePage);
  engine::Trace::Line("crosspromo").Str("storePage", _games[pIndex].storePage).Emit();
  engine::Log::Info("cross-promotion: would open the store page " + _games[pIndex].storePage);
}

void NativeCrossPromo::PlayerClosesSquare() {
  ApplyUi(Ui::HideSquare);
}

}  // namespace platform
