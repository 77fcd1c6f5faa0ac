/*
 * Plays out an in-app review flow: a request waits in a queue until Update gives it a token or an
 * error, and a launch spends that token to put the rating sheet's scene over the game. The caller
 * and the service share one task object; the service writes to it and the caller polls isComplete
 * through a const pointer. A launch that shows the sheet stays open in sheet_ until SheetDealtWith
 * answers it. Update has to keep running, since it completes the requests and removes the scene of
 * an answered sheet.
 */
#include "platform/review/ReviewService.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Layouts.h"

namespace platform::review {

namespace {
constexpr const char* kSheetLayout = "ReviewSheet";

void TraceOp(const char* op, const char* result = nullptr) {
  auto line = engine::Trace::Line("review");
  line.Str("op", op);
  if (result) line.Str("result", result);
  line.Emit();
}
}  // namespace

ReviewProfile ReviewProfile::FromEnvironment() {
  ReviewProfile p;
  const char* env = std::getenv("RUMPUS_REVIEW");
  const std::string v = env ? env : "";
  if (v.empty() || v == "token") return p;
  if (v == "error" || v.rfind("error:", 0) == 0) {
    p.grantsToken = false;
    // Only text after the six characters of "error:" is parsed. "error:7" gives 7, while "error",
    // "error:", "error:0" and "error:7x" keep the default of -1, so a failing profile never
    // carries 0, which means no error.
    if (v.size() > 6) {
      char* end = nullptr;
      const long code = std::strtol(v.c_str() + 6, &end, 10);
      if (end && *end == '\0' && code != 0) p.errorCode = static_cast<int32_t>(code);
    }
    return p;
  }
  engine::Log::Warning("review: RUMPUS_REVIEW='" + v +
                       "' is neither token nor error[:CODE]; tokens are granted");
  return p;
}

std::shared_ptr<const ReviewTask> ReviewClient::RequestReviewFlow() {
  return service_->Request();
}
std::shared_ptr<const ReviewTask> ReviewClient::LaunchReviewFlow(ReviewToken token) {
  return service_->Launch(token);
}

ReviewService::ReviewService(ReviewProfile profile, std::filesystem::path quotaFile)
    : profile_(profile), quota_(std::move(quotaFile)) {}

ReviewService::~ReviewService() {
  Uninstall(*this);
}

std::unique_ptr<ReviewClient> ReviewService::CreateClient() {
  ReviewService* service = CurrentOrNull();
  return service ? std::make_unique<ReviewClient>(*service) : nullptr;
}

std::shared_ptr<const ReviewTask> ReviewService::Request() {
  auto task = std::make_shared<ReviewTask>();
  TraceOp("request");
  // The queue and the caller hold the same task. Even a delay of zero waits for the next Update.
  requests_.push_back({task, profile_.requestSeconds});
  return task;
}

void ReviewService::Update(float seconds) {
  if (unloadSheet_) {
    unloadSheet_ = false;
    if (engine::World* world = engine::World::CurrentOrNull()) world->UnloadScene(kSheetLayout);
  }
  for (Pending& p : requests_) p.dueIn -= seconds;
  // Completed in the order asked; a completion may not add requests while this runs.
  std::vector<Pending> due;
  std::erase_if(requests_, [&](Pending& p) {
    // A request of 0.5 seconds with updates of 0.25 goes to 0.25, then to 0, and completes on the
    // second update.
    if (p.dueIn > 0) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (Pending& p : due) {
    if (profile_.grantsToken) {
      // Ids count up from 1, so 0 stays free for "no token" and Launch can tell an issued id by
      // its being below nextToken_.
      p.task->token.id = nextToken_++;
      engine::Trace::Line("review").Str("op", "request").Str("result", "token").Emit();
    } else {
      p.task->errorCode = profile_.errorCode;
      engine::Trace::Line("review")
          .Str("op", "request")
          .Str("result", "error")
          .Int("error", profile_.errorCode)
          .Emit();
    }
    p.task->isComplete = true;
  }
}

std::shared_ptr<const ReviewTask> ReviewService::Launch(ReviewToken token) {
  auto task = std::make_shared<ReviewTask>();
  auto notShown = [&](const char* why) {
    TraceOp("launch", why);
    task->isComplete = true;
    return task;
  };
  // With tokens 1 and 2 issued, nextToken_ is 3, so an id of 3 or more is refused as never given
  // out.
  if (!token.valid() || token.id >= nextToken_) return notShown("no token");
  if (std::find(usedTokens_.begin(), usedTokens_.end(), token.id) != usedTokens_.end()) {
    return notShown("token used");
  }
  // Spent before the remaining checks: a launch refused from here on has still used up its token.
  usedTokens_.push_back(token.id);
  if (sheet_) return notShown("sheet already shown");
  const int64_t now = ReviewQuota::Now();
  if (!quota_.MayShow(now)) return notShown("quota");
  // The date is recorded before the layout loads, so a sheet that then fails to load counts
  // towards the quota too.
  if (!quota_.Record(now)) return notShown("quota file");
  engine::World* world = engine::World::CurrentOrNull();
  // An answered sheet may still wait for its unload. It goes now, and clearing the flag keeps the
  // next Update from unloading the new sheet, which has the same layout name.
  if (world && unloadSheet_) {
    unloadSheet_ = false;
    world->UnloadScene(kSheetLayout);
  }
  if (!world || !engine::Layouts::Load(*world, kSheetLayout, true)) return notShown("no sheet");
  sheet_ = task;
  ++sheetsShown_;
  engine::Trace::Line("review")
      .Str("op", "launch")
      .Str("result", "shown")
      .Int("shownInWindow", quota_.ShownWithinWindow(now))
      .Emit();
  return task;
}

void ReviewService::SheetDealtWith(int stars) {
  if (!sheet_) return;
  engine::Trace::Line("review").Str("op", stars > 0 ? "submit" : "not now").Int("stars", stars).Emit();
  // The answer comes from one of the sheet's own controls, still at work: the sheet is hidden now
  // and its scene unloaded on the next update.
  if (engine::SceneObject* root =
          engine::World::CurrentOrNull() ? engine::World::Current().FindPath(kSheetLayout) : nullptr) {
    root->SetActive(false);
  }
  unloadSheet_ = true;
  sheet_->isComplete = true;
  // Only the service's pointer is dropped; the caller's copy keeps the finished task alive for
  // polling.
  sheet_.reset();
}

}  // namespace platform::review
