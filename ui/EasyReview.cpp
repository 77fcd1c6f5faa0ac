/*
 * Fetches a review token in the background and spends it when asked. Awake() creates the client
 * and starts RequestReview(), which stores the token and raises isLaunchReviewAvailable. Show()
 * does nothing until that flag is up, then starts LaunchReview() on the registered instance.
 */
#include "ui/EasyReview.h"

#include "engine/core/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bindings.h"

using platform::review::ReviewTask;

void EasyReview::Reflect(engine::Reflector& r) {
  r.Field("debugReview", debugReview);
}

void EasyReview::Awake() {
  Singleton::Awake();
  if (isDestroying() || object().isDestroying() || Instance() != this) return;  // a second copy
  reviewManager = platform::review::ReviewService::CreateClient();
  if (!reviewManager) {
    engine::Log::Warning(
        "EasyReview: no in-app review service on this platform; the rate control does nothing");
    // Leaving here keeps isLaunchReviewAvailable false, so Show() cannot reach LaunchReview() and
    // its use of the null client.
    return;
  }
  engine::Routines::Start(*this, RequestReview());
}

engine::Routine EasyReview::RequestReview() {
  std::shared_ptr<const ReviewTask> request = reviewManager->RequestReviewFlow();
  while (!request->isComplete) co_await engine::NextFrame{};
  // Both conditions must hold; otherwise the flag stays down and Show() remains without effect.
  if (request->errorCode == 0 && request->token.valid()) {
    playReviewInfo = request->token;
    isLaunchReviewAvailable = true;
  }
}

void EasyReview::Show() {
  if (!isLaunchReviewAvailable) return;
  EasyReview* registered = Instance();
  if (!registered) return;
  engine::Routines::Start(*registered, registered->LaunchReview());
}

engine::Routine EasyReview::LaunchReview() {
  std::shared_ptr<const ReviewTask> launch = reviewManager->LaunchReviewFlow(playReviewInfo);
  while (!launch->isComplete) co_await engine::NextFrame{};
  // Runs once the launch is complete, whatever its result: errorCode is not read, and the token is
  // dropped either way.
  isLaunchReviewAvailable = false;
  playReviewInfo = {};
}

void EasyReview::ButtonDebugClose() {
  if (engine::SceneObject* o = debugReview.Get()) o->SetActive(false);
}

void RegisterEasyReview() {
  engine::RegisterComponent<EasyReview>("EasyReview");
  engine::Bindings::Current().Register(
      "EasyReview.Show",
      [](const engine::BindingCall&) {
        if (EasyReview* e = EasyReview::Instance()) e->Show();
      },
      0);
  engine::Bindings::Current().Register(
      "EasyReview.ButtonDebugClose",
      [](const engine::BindingCall&) {
        if (EasyReview* e = EasyReview::Instance()) e->ButtonDebugClose();
      },
      0);
}
