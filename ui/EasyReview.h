#pragma once
// Drives the in-app review service (the store's own rating sheet). When it wakes it creates a client
// and asks for a review flow; a token, once delivered, can be launched once. The game's rating popup
// hands over here through Show(); whether the store then really shows its sheet is up to the
// service. No new token is asked for after a launch or an error, so the sheet can be asked for
// once per run.
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "platform/review/ReviewService.h"
#include "toolkit/Singleton.h"

namespace engine {
class SceneObject;
}

class EasyReview : public BrellowTools::Singleton<EasyReview> {
 public:
  static constexpr std::string_view singletonTypeName = "EasyReview";

  /// The in-app review service (created when this wakes; null when the platform has none).
  std::unique_ptr<platform::review::ReviewClient> reviewManager;
  /// The token of the one review flow the service handed out (none until it has).
  platform::review::ReviewToken playReviewInfo;
  bool isLaunchReviewAvailable = false;
  /// A stand-by panel that ButtonDebugClose() hides; nothing in the game shows it.
  engine::Ref<engine::SceneObject> debugReview;

  void Reflect(engine::Reflector& r) override;
  /// Registers, creates the client and starts the request routine.
  void Awake() override;

  /// Launches the review flow if a token is held; nothing otherwise.
  void Show();
  void ButtonDebugClose();

 private:
  engine::Routine RequestReview();
  engine::Routine LaunchReview();
};

/// Registers the component and "EasyReview.Show", "EasyReview.ButtonDebugClose".
void RegisterEasyReview();
