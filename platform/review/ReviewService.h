#pragma once
// The in-app review service the game talks to: the store's own rating sheet, shown inside the app.
// This stand-in behaves as the stores do:
// - a review flow request completes after kRequestSeconds with a token, or with an error code when
//   the profile says the store is not there (RUMPUS_REVIEW=error);
// - a launch with a token shows the store-style rating sheet (layout "ReviewSheet": five stars,
//   submit, not now) over the game and completes once the player has dealt with it; a token is good
//   for one launch;
// - the sheet shows at most three times in 365 days (ReviewQuota); past that, or with a token already
//   used, a launch completes at once and shows nothing. The game learns nothing of either outcome.
// Every step is written to the run trace as a "review" line. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Installed.h"
#include "platform/review/ReviewQuota.h"

namespace platform::review {

/// What the service answers in this run.
struct ReviewProfile {
  bool grantsToken = true;  ///< false: every flow request fails with `errorCode`
  int32_t errorCode = -1;   ///< the error a failed request carries
  float requestSeconds = 0.5f;

  /// From RUMPUS_REVIEW: unset or "token" grants tokens; "error" or "error:CODE" fails the requests.
  /// Anything else is logged and read as "token".
  static ReviewProfile FromEnvironment();
};

/// A token for one review flow (0: none).
struct ReviewToken {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
};

/// An operation of the service that completes later, polled by its caller.
struct ReviewTask {
  bool isComplete = false;
  int32_t errorCode = 0;  ///< 0: no error
  ReviewToken token;      ///< a request's result
};

class ReviewService;

/// A client of the service, as the game creates one.
class ReviewClient {
 public:
  explicit ReviewClient(ReviewService& service) : service_(&service) {}
  /// Asks for a review flow; the task completes after the profile's delay with a token or an error.
  std::shared_ptr<const ReviewTask> RequestReviewFlow();
  /// Launches the flow with `token`; the task completes when the sheet was dealt with or not shown.
  std::shared_ptr<const ReviewTask> LaunchReviewFlow(ReviewToken token);

 private:
  ReviewService* service_;
};

class ReviewService : public engine::Installed<ReviewService> {
 public:
  /// `quotaFile` keeps the dates of the sheets shown (empty: for this run only).
  ReviewService(ReviewProfile profile, std::filesystem::path quotaFile);
  ~ReviewService();
  ReviewService(const ReviewService&) = delete;
  ReviewService& operator=(const ReviewService&) = delete;

  /// A client of the installed service (null when none is installed).
  static std::unique_ptr<ReviewClient> CreateClient();

  std::shared_ptr<const ReviewTask> Request();
  std::shared_ptr<const ReviewTask> Launch(ReviewToken token);
  /// Completes the requests that have come due; `seconds` of real time. Once per frame.
  void Update(float seconds);
  /// The sheet's answer: `stars` 1..5 when submitted, 0 for "not now". Completes the launch.
  void SheetDealtWith(int stars);

  bool sheetShown() const { return sheet_ != nullptr; }
  const ReviewQuota& quota() const { return quota_; }
  int sheetsShown() const { return sheetsShown_; }

 private:
  struct Pending {
    std::shared_ptr<ReviewTask> task;
    float dueIn;
  };
  ReviewProfile profile_;
  ReviewQuota quota_;
  std::vector<Pending> requests_;
  std::vector<uint64_t> usedTokens_;
  uint64_t nextToken_ = 1;
  std::shared_ptr<ReviewTask> sheet_;  // the launch the shown sheet completes
  int sheetsShown_ = 0;
  bool unloadSheet_ = false;
};

}  // namespace platform::review
