#pragma once
// The bridge to the publisher's native cross-promotion and consent library: the platform bridge, the
// initialisation flag and the library's six result events. Every answer of the library comes on the
// library's own thread and is moved to the main thread (MainThreadExecuter) before anything reacts.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace engine {
class Camera;
}

namespace BrellowCrossPromotion::NativeSDK {

enum class GDPROptInStatus { GDPR_ACCEPTED = 0, GDPR_REFUSED = 1, GDPR_FIRST_LAUNCH = 2 };

struct OnGDPRResultArgs {
  bool HasBeenAccepted = false;
};
struct OnPromotionResultArgs {
  enum class PromotionResultEnum {
    PROMOTION_LOADED = 0,
    PROMOTION_LOADED_WITH_VIDEO = 1,
    PROMOTION_FAILED_UNDEFINED_ERROR = 2,
    __PROMOTION_GDPR_ACCEPTED = 3,
    __PROMOTION_GDRP_REFUSED = 4,
    PROMOTION_FAILED_ALREADY_IN_PROGRESS = 5,
  };
  PromotionResultEnum PromotionResult = PromotionResultEnum::PROMOTION_LOADED;
};
struct OnTrackingResultsArgs {
  int SkAdNetworkResult = 0;  ///< a TrackingResultEnum value (0 ATT_DISABLED .. 8)
};
struct OnErrorRaisedArgs {
  std::string Message;
};

struct BrellowSquareTransform {
  engine::Vec3 Position{0};
  engine::Vec2 Scale{0};
  float Rotation = 0;
  bool UseNormalized = false;
  BrellowSquareTransform() = default;
  BrellowSquareTransform(engine::Vec3 pPosition, engine::Vec2 pScale, float pRotation)
      : Position(pPosition), Scale(pScale), Rotation(pRotation) {}
  BrellowSquareTransform(engine::Vec2 pPosition, bool pUseNormalized)
      : Position(pPosition.x, pPosition.y, 0), UseNormalized(pUseNormalized) {}
};

/// A platform bridge to the native library.
class BrellowPromotionInterface {
 public:
  virtual ~BrellowPromotionInterface() = default;
  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual GDPROptInStatus IsGDPROptIn() = 0;
  virtual void ShowBrellowPromo(std::function<void()> closedCallback,
                                std::function<void(int)> promotionResultCallback,
                                std::function<void(int)> skAdNetworkCallback) = 0;
  virtual void ShowSquare(const BrellowSquareTransform& screenSpaceCoordinates) = 0;
  virtual void FetchSquare(std::function<void()> squareReadyCallback) = 0;
  virtual void RemoveSquare() = 0;
  virtual bool IsInGDPRCountry() = 0;
  virtual void ShowGDPR(std::function<void(bool)> callback, std::function<void(int)> skAdNetworkCallback) = 0;
  virtual int GetGDPRAge() = 0;
  virtual std::string GetMenuName() = 0;
  virtual void SetEnableForLowerVersion(bool value) = 0;
};

/// The bridge of this build: the library's calls, each answer wrapped in a proxy that hands it to
/// the main thread.
class BrellowPromotionAndroid final : public BrellowPromotionInterface {
 public:
  void Initialize(std::function<void()> onDone) override;
  void LoadInitialData(std::function<void()> closedCallback);
  GDPROptInStatus IsGDPROptIn() override;
  void ShowBrellowPromo(std::function<void()> closedCallback,
                        std::function<void(int)> promotionResultCallback,
                        std::function<void(int)> skAdNetworkCallback) override;
  void ShowSquare(const BrellowSquareTransform& screenSpaceCoordinates) override;
  void FetchSquare(std::function<void()> squareReadyCallback) override;
  void RemoveSquare() override;
  bool IsInGDPRCountry() override;
  void ShowGDPR(std::function<void(bool)> callback, std::function<void(int)> skAdNetworkCallback) override;
  int GetGDPRAge() override;
  std::string GetMenuName() override { return "GDPR WINDOW"; }
  void SetEnableForLowerVersion(bool value) override;
};

/// The bridge of one run: the platform bridge, the initialisation flag and the library's six result
/// events. Made and installed by the publisher services (a test makes its own); every caller reaches it
/// through `BrellowPromo::Current()`. Main thread only.
class BrellowPromo final : public engine::Installed<BrellowPromo> {
 public:
  static constexpr const char* BrellowCrossPromoVersion = "1.9.4.4";

  BrellowPromo();
  ~BrellowPromo();
  BrellowPromo(const BrellowPromo&) = delete;
  BrellowPromo& operator=(const BrellowPromo&) = delete;

  engine::Event<const OnGDPRResultArgs&> onGDPRResult;
  engine::Event<const OnPromotionResultArgs&> onPromotionResult;
  engine::Event<> onPromotionClosed;
  engine::Event<const OnErrorRaisedArgs&> onErrorRaised;
  engine::Event<> onSquareReady;
  engine::Event<const OnTrackingResultsArgs&> onTrackingResult;

  /// Asks the library to load its data; `onDone` runs (on the main thread) once it reports ready, at
  /// once when it already has.
  void Initialize(std::function<void()> onDone, bool isEnabledAttForLowerVersions);
  bool IsInitialized() const { return _isInitialized; }
  /// True exactly when the stored consent is GDPR_ACCEPTED.
  bool GetGdprValue();
  bool IsInGDPRCountry();

  // Routines for the caller to run (the bridge outlives them): each waits for the initialisation,
  // then does its step.
  engine::Routine WaitForInitialization();
  engine::Routine RequestBrellowPromo();
  engine::Routine ShowGDPR();
  engine::Routine FetchSquare();
  engine::Routine ShowSquare(engine::Vec2 normalizedCoordinates);
  engine::Routine ShowSquare(BrellowSquareTransform screenSpaceCoordinates);
  engine::Routine ShowSquare(BrellowSquareTransform worldSpaceCoordinates, engine::Camera* camera);
  engine::Routine RemoveSquare();

  /// The platform bridge (made with this object). Main thread.
  BrellowPromotionInterface& BrellowPromotion();
  /// Makes the main-thread executer that every answer of the library goes through (its object kept
  /// across scene loads) unless there is one, and moves the library's clock on before each run of its
  /// queue. Initialize does it first; main thread, with a world.
  void OpenMainThreadQueue();

 private:
  bool _isInitialized = false;
  bool _isEnabledAttForLowerVersions = false;
  std::unique_ptr<BrellowPromotionInterface> _bridge;
};

/// The library's log lines: "BrellowSDK > " + message.
struct Log {
  static constexpr const char* PREFIX = "BrellowSDK > ";
  static void Debug(const std::string& pMessage);
  static void Warning(const std::string& pMessage);
  static void Error(const std::string& pMessage);
};

}  // namespace BrellowCrossPromotion::NativeSDK
