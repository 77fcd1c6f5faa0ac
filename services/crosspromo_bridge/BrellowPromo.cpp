/*
 * Drives the native cross-promotion library for the game: consent window, promotion and the square
 * ad. Requests go from BrellowPromo's routines through the bridge to the library; answers come
 * back on the library's thread, are queued by the proxies for the main thread, and are raised
 * there as events. Initialize comes first, as it opens that queue and its answer sets the flag the
 * routines poll once a frame. The library is looked up at each call, and when it is absent the
 * bridge logs an error and skips the call or returns a default.
 */
#include "services/crosspromo_bridge/BrellowPromo.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "platform/crosspromo_native/NativeCrossPromo.h"
#include "services/crosspromo_bridge/MainThreadExecuter.h"

namespace BrellowCrossPromotion::NativeSDK {
namespace {

platform::NativeCrossPromo* Native() {
  platform::NativeCrossPromo* library = platform::NativeCrossPromo::CurrentOrNull();
  if (!library) Log::Error("the native cross-promotion library is not loaded");
  return library;
}

// The callback proxies: called on the library's thread, they only queue the call for the main thread.
std::function<void()> SimpleProxy(std::function<void()> pCallback) {
  // An empty callback stays empty instead of being wrapped, since calling an empty std::function
  // from the queue would throw.
  if (!pCallback) return {};
  // Fetched when the proxy is made, not when the library answers, so the main-thread queue must be
  // open before a request is sent.
  MainThreadExecuter* executer = &MainThreadExecuter::Instance();
  // The callback is copied into the queue, not moved, so the library may call the same proxy more
  // than once.
  return [executer, cb = std::move(pCallback)] { executer->RunInUpdate(cb); };
}
template <typename T>
std::function<void(T)> ResultProxy(std::function<void(T)> pCallback) {
  // The proxy also copies the value into the queued call, as the library's call has returned by
  // the time it runs. A result of 3 on the library's thread becomes cb(3) on the main thread.
  if (!pCallback) return {};
  MainThreadExecuter* executer = &MainThreadExecuter::Instance();
  return
      [executer, cb = std::move(pCallback)](T value) { executer->RunInUpdate([cb, value] { cb(value); }); };
}

}  // namespace

void Log::Debug(const std::string& pMessage) {
  engine::Log::Debug(PREFIX + pMessage);
}
void Log::Warning(const std::string& pMessage) {
  engine::Log::Warning(PREFIX + pMessage);
}
void Log::Error(const std::string& pMessage) {
  engine::Log::Error(PREFIX + pMessage);
}

// ---- the bridge of this build

void BrellowPromotionAndroid::Initialize(std::function<void()> onDone) {
  Log::Debug("Android SDK native initialized.");
  LoadInitialData(std::move(onDone));
}

void BrellowPromotionAndroid::LoadInitialData(std::function<void()> closedCallback) {
  // Without the library the callback is not called, so BrellowPromo's flag stays false and its
  // routines go on waiting.
  if (auto* n = Native()) n->LoadInitialData(SimpleProxy(std::move(closedCallback)));
}

GDPROptInStatus BrellowPromotionAndroid::IsGDPROptIn() {
  auto* n = Native();
  const int status = n ? n->IsBrellowGdprOptin() : static_cast<int>(GDPROptInStatus::GDPR_FIRST_LAUNCH);
  Log::Debug("Android IsGDPR Optin : " + std::to_string(status));
  // The cast is made only for 0 to 2. Any other number, 5 for example, reads as a first launch,
  // the same answer as without the library; the log line above still shows the raw number.
  return status >= 0 && status <= 2 ? static_cast<GDPROptInStatus>(status)
                                    : GDPROptInStatus::GDPR_FIRST_LAUNCH;
}

void BrellowPromotionAndroid::ShowBrellowPromo(std::function<void()> closedCallback,
                                               std::function<void(int)> promotionResultCallback,
                                               std::function<void(int)>) {
  if (auto* n = Native()) {
    // The library takes the result callback first and the closed callback second, the reverse of
    // this method's order.
    n->ShowPromotion(ResultProxy<int>(std::move(promotionResultCallback)),
                     SimpleProxy(std::move(closedCallback)));
  }
}

void BrellowPromotionAndroid::ShowSquare(const BrellowSquareTransform& t) {
  if (auto* n = Native())
    n->ShowSquare(t.Position.x, t.Position.y, t.Scale.x, t.Scale.y, t.Rotation, t.UseNormalized);
}

void BrellowPromotionAndroid::FetchSquare(std::function<void()> squareReadyCallback) {
  if (auto* n = Native()) n->FetchSquare(SimpleProxy(std::move(squareReadyCallback)));
}

void BrellowPromotionAndroid::RemoveSquare() {
  if (auto* n = Native()) n->RemoveSquare();
}

bool BrellowPromotionAndroid::IsInGDPRCountry() {
  auto* n = Native();
  // A missing library counts as outside the GDPR area, and ShowGDPR of BrellowPromo then reports
  // acceptance without a window.
  const bool value = n && n->isPolicyWindowEnabled();
  Log::Debug(std::string("Android isInGDPRCountry : ") + (value ? "True" : "False"));
  return value;
}

void BrellowPromotionAndroid::ShowGDPR(std::function<void(bool)> callback, std::function<void(int)>) {
  Log::Debug("Android showing GDPR.");
  if (auto* n = Native()) n->OpenBrellowGdprWindow(ResultProxy<bool>(std::move(callback)));
}

int BrellowPromotionAndroid::GetGDPRAge() {
  auto* n = Native();
  return n ? n->ReturnGDPRAge() : 0;
}

void BrellowPromotionAndroid::SetEnableForLowerVersion(bool) {
  Log::Debug("Not implemented in Android version");
}

// ---- BrellowPromo

BrellowPromo::BrellowPromo() : _bridge(std::make_unique<BrellowPromotionAndroid>()) {}

BrellowPromo::~BrellowPromo() {
  Uninstall(*this);
}

BrellowPromotionInterface& BrellowPromo::BrellowPromotion() {
  return *_bridge;
}

// Does nothing if the queue already exists, which leaves its beforeRun hook as it is.
void BrellowPromo::OpenMainThreadQueue() {
  if (MainThreadExecuter::Exists()) return;
  MainThreadExecuter::Initialize();
  // The library answers on the game's clock: it is moved on just before the answers run.
  MainThreadExecuter::Instance().beforeRun = [] {
    // Looked up directly and not through Native(), which would log an error at each run while the
    // library is absent.
    if (auto* n = platform::NativeCrossPromo::CurrentOrNull())
      n->AdvanceClock(engine::Time::Current().unscaledTime);
  };
}

void BrellowPromo::Initialize(std::function<void()> onDone, bool isEnabledAttForLowerVersions) {
  // Once initialised, a repeated call runs onDone at once, inside the call, and ignores the second
  // argument.
  if (_isInitialized) {
    if (onDone) onDone();
    return;
  }
  // Has to come before the bridge call, whose proxies fetch the queue's instance.
  OpenMainThreadQueue();
  _isEnabledAttForLowerVersions = isEnabledAttForLowerVersions;
  engine::Log::Debug(std::string("Brellow runtime SDK version : ") + BrellowCrossPromoVersion);
  // The flag is set before onDone runs, so code started from onDone already finds the SDK ready.
  // The lambda holds this object, which must still exist when the library answers.
  _bridge->Initialize([this, onDone = std::move(onDone)] {
    _isInitialized = true;
    if (onDone) onDone();
  });
  _bridge->SetEnableForLowerVersion(_isEnabledAttForLowerVersions);
}

bool BrellowPromo::GetGdprValue() {
  // Only an explicit acceptance gives true; a first launch, an unknown status and a missing
  // library give false.
  return _bridge->IsGDPROptIn() == GDPROptInStatus::GDPR_ACCEPTED;
}

bool BrellowPromo::IsInGDPRCountry() {
  return _bridge->IsInGDPRCountry();
}

// Ends without waiting a frame if the flag is already set. The routines below repeat the same
// loop, and as they resume later on this object, it must outlive them.
engine::Routine BrellowPromo::WaitForInitialization() {
  while (!_isInitialized) co_await engine::NextFrame{};
}

engine::Routine BrellowPromo::RequestBrellowPromo() {
  while (!_isInitialized) co_await engine::NextFrame{};
  _bridge->ShowBrellowPromo([this] { onPromotionClosed.Raise(); },
                            [this](int i) {
                              // Results 3 and 4 also carry the consent answer: 3 raises
                              // onGDPRResult with true, 4 with false, in both cases before the
                              // promotion result. Other numbers raise the promotion result alone.
                              if (i == 3 || i == 4) onGDPRResult.Raise(OnGDPRResultArgs{i == 3});
                              OnPromotionResultArgs args;
                              args.PromotionResult =
                                  static_cast<OnPromotionResultArgs::PromotionResultEnum>(i);
                              onPromotionResult.Raise(args);
                            },
                            [this](int r) { onTrackingResult.Raise(OnTrackingResultsArgs{r}); });
}

engine::Routine BrellowPromo::ShowGDPR() {
  while (!_isInitialized) co_await engine::NextFrame{};
  if (IsInGDPRCountry()) {
    _bridge->ShowGDPR([this](bool accepted) { onGDPRResult.Raise(OnGDPRResultArgs{accepted}); },
                      [this](int r) { onTrackingResult.Raise(OnTrackingResultsArgs{r}); });
  } else {
    // Where no consent window applies, listeners get an acceptance straight away, so they can wait
    // for onGDPRResult in either case.
    onGDPRResult.Raise(OnGDPRResultArgs{true});
  }
}

engine::Routine BrellowPromo::FetchSquare() {
  while (!_isInitialized) co_await engine::NextFrame{};
  _bridge->FetchSquare([this] { onSquareReady.Raise(); });
}

// The x value is kept and y is flipped: (0.2, 0.25) goes to the library as (0.2, 0.75).
engine::Routine BrellowPromo::ShowSquare(engine::Vec2 normalizedCoordinates) {
  while (!_isInitialized) co_await engine::NextFrame{};
  // The native side counts from the top-left corner.
  _bridge->ShowSquare(BrellowSquareTransform({normalizedCoordinates.x, 1 - normalizedCoordinates.y}, true));
}

// The transform is taken by value, so the routine keeps its own copy across the wait and the
// caller's may go away.
engine::Routine BrellowPromo::ShowSquare(BrellowSquareTransform screenSpaceCoordinates) {
  while (!_isInitialized) co_await engine::NextFrame{};
  _bridge->ShowSquare(screenSpaceCoordinates);
}

engine::Routine BrellowPromo::ShowSquare(BrellowSquareTransform worldSpaceCoordinates,
                                         engine::Camera* camera) {
  while (!_isInitialized) co_await engine::NextFrame{};
  // The position is projected once, after the wait, so the square does not follow later camera
  // movement and the camera must live until then. With a null camera the position is passed on
  // unconverted.
  if (camera) worldSpaceCoordinates.Position = camera->WorldToScreenPoint(worldSpaceCoordinates.Position);
  _bridge->ShowSquare(worldSpaceCoordinates);
}

engine::Routine BrellowPromo::RemoveSquare() {
  while (!_isInitialized) co_await engine::NextFrame{};
  _bridge->RemoveSquare();
}

}  // namespace BrellowCrossPromotion::NativeSDK
