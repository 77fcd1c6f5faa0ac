#include "platform/analytics_sdk/AnalyticsSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Trace.h"

namespace platform {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The UTC date and the UTC time stamp of now ("2026-12-26", "2026-12-26T01:45:00.123Z").
void UtcNow(std::string& pDay, std::string& pStamp) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const int millis = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char day[16], stamp[40];
  std::strftime(day, sizeof day, "%Y-%m-%d", &tm);
  std::snprintf(stamp, sizeof stamp, "%sT%02d:%02d:%02d.%03dZ", day, tm.tm_hour, tm.tm_min, tm.tm_sec,
                millis);
  pDay = day;
  pStamp = stamp;
}

/// Appends `text` to `file` whole or not at all: a write that fails part-way (a full disk) is cut back,
/// so the file is as it was and the retry cannot double or tear a line. The reason on failure.
std::string AppendWhole(const std::filesystem::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  struct stat before {};
  std::string error;
  if (::fstat(fd, &before) != 0) error = std::strerror(errno);
  for (size_t done = 0; error.empty() && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing written";
      if (::ftruncate(fd, before.st_size) != 0) error += "; the part written cannot be cut back";
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  return error;
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus pStatus) {
  switch (pStatus) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "?";
}
const char* AdActionName(AdAction pAction) {
  switch (pAction) {
    case AdAction::Clicked:
      return "clicked";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failedShow";
    case AdAction::RewardReceived:
      return "rewardReceived";
  }
  return "?";
}
const char* AdTypeName(AdType pType) {
  switch (pType) {
    case AdType::Video:
      return "video";
    case AdType::RewardedVideo:
      return "rewardedVideo";
    case AdType::Playable:
      return "playable";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::OfferWall:
      return "offerWall";
    case AdType::Banner:
      return "banner";
  }
  return "?";
}

AnalyticsSdk::AnalyticsSdk(AnalyticsSdkSettings pSettings) : _settings(std::move(pSettings)) {}

AnalyticsSdk::~AnalyticsSdk() {
  Flush();
  Uninstall(*this);
}

std::filesystem::path AnalyticsSdk::folder() const {
  return _settings.dataDir.empty() ? std::filesystem::path() : _settings.dataDir / "analytics";
}

void AnalyticsSdk::LoadUser() {
  const auto dir = folder();
  std::optional<AnalyticsUser> user;
  if (!dir.empty()) {
    // Through the one bounded reader: a missing file is a new user, any other fault a damaged file.
    std::string text, why;
    engine::ReadFault fault = engine::ReadFault::None;
    if (engine::ReadFileText(dir / "user.json", engine::kMaxSdkFileBytes, text, &why, &fault)) {
      user = ParseAnalyticsUser(text);
      if (!user) engine::Log::Warning("analytics: the user file is damaged; a new user id is made");
    } else if (fault != engine::ReadFault::Missing) {
      engine::Log::Warning("analytics: the user file is damaged (" + why + "); a new user id is made");
    }
  }
  _user = user ? *user : AnalyticsUser{MakeAnalyticsUserId(), 0};
  _user.sessions = engine::SaturatingAdd64(_user.sessions, 1);  // a count at the top stays there
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const auto tmp = dir / "user.json.tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << WriteAnalyticsUser(_user);
    if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(tmp, dir / "user.json", ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(tmp,
                            ignored);  // the file as it was stays; no half-written copy is left beside it
    engine::Log::Error("analytics: cannot keep the user file in '" + dir.string() + "': " + ec.message());
  }
}

void AnalyticsSdk::Initialize(const std::string& pGameKey, const std::string& pSecretKey) {
  if (_initialized) return;
  _gameKey = pGameKey;
  _secretKey = pSecretKey;
  LoadUser();
  _sessionId = MakeAnalyticsUserId();
  _initialized = true;
  _lastFlush = SteadySeconds();
  engine::Log::Debug("analytics SDK initialised: session " + std::to_string(_user.sessions));
  engine::Trace::Line("analytics").Str("type", "session").Int("number", _user.sessions).Emit();
}

void AnalyticsSdk::Add(const std::string& pCategory, const std::string& pFieldsJson) {
  if (!_initialized) {
    if (!_warnedNotInitialized)
      engine::Log::Warning("analytics: an event before the SDK was initialised is dropped");
    _warnedNotInitialized = true;
    return;
  }
  Pending p;
  std::string stamp;
  UtcNow(p.day, stamp);
  nlohmann::ordered_json head = {{"ts", stamp},
                                 {"userId", _user.userId},
                                 {"sessionId", _sessionId},
                                 {"sessionNum", _user.sessions},
                                 {"build", _settings.build},
                                 {"platform", _settings.platform},
                                 {"category", pCategory}};
  std::string line = head.dump();
  line.pop_back();  // the closing brace: the event's own fields follow
  line += "," + pFieldsJson.substr(1);
  p.line = std::move(line);
  ++_eventsSent;
  if (folder().empty()) return;
  if (_buffer.size() >= kMaxBuffered) {
    _buffer.erase(_buffer.begin());
    ++_dropped;
  }
  _buffer.push_back(std::move(p));
  if (_buffer.size() >= kFlushLines && !_writeFailing) Flush();
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus pStatus, const std::string& pProgression01,
                                       const std::string& pProgression02, std::optional<int32_t> pScore) {
  if (!_initialized) return Add("progression", "{}");
  auto trace = engine::Trace::Line("analytics");
  trace.Str("type", "progression").Str("status", ProgressionStatusName(pStatus)).Str("level", pProgression01);
  if (!pProgression02.empty()) trace.Str("step", pProgression02);
  if (pScore)
    trace.Int("score", *pScore);
  else
    trace.Null("score");
  trace.Emit();
  nlohmann::ordered_json e = {{"status", ProgressionStatusName(pStatus)}, {"progression01", pProgression01}};
  if (!pProgression02.empty()) e["progression02"] = pProgression02;
  if (pScore) e["score"] = *pScore;
  Add("progression", e.dump());
}

void AnalyticsSdk::AddDesignEvent(const std::string& pEventId, std::optional<float> pValue) {
  if (!_initialized) return Add("design", "{}");
  auto trace = engine::Trace::Line("analytics");
  trace.Str("type", "design").Str("name", pEventId);
  if (pValue)
    trace.Num("value", *pValue);
  else
    trace.Null("value");
  trace.Emit();
  nlohmann::ordered_json e = {{"eventId", pEventId}};
  if (pValue) e["value"] = *pValue;
  Add("design", e.dump());
}

void AnalyticsSdk::AddAdEvent(AdAction pAction, AdType pType, const std::string& pSdkName,
                              const std::string& pPlacement) {
  if (!_initialized) return Add("ads", "{}");
  engine::Trace::Line("analytics")
      .Str("type", "ad")
      .Str("action", AdActionName(pAction))
      .Str("adType", AdTypeName(pType))
      .Str("sdkName", pSdkName)
      .Str("placement", pPlacement)
      .Emit();
  nlohmann::ordered_json e = {{"action", AdActionName(pAction)},
                              {"adType", AdTypeName(pType)},
                              {"sdkName", pSdkName},
                              {"placement", pPlacement}};
  Add("ads", e.dump());
}

void AnalyticsSdk::AddBusinessEvent(const std::string& pCurrency, int32_t pAmount,
                                    const std::string& pItemType, const std::string& pItemId,
                                    const std::string& pCartType) {
  if (!_initialized) return Add("business", "{}");
  engine::Trace::Line("analytics")
      .Str("type", "business")
      .Str("currency", pCurrency)
      .Int("amount", pAmount)
      .Str("itemType", pItemType)
      .Str("itemId", pItemId)
      .Emit();
  nlohmann::ordered_json e = {{"currency", pCurrency},
                              {"amount", pAmount},
                              {"itemType", pItemType},
                              {"itemId", pItemId},
                              {"cartType", pCartType}};
  Add("business", e.dump());
}

void AnalyticsSdk::AddResourceEvent(ResourceFlow pFlow, const std::string& pCurrency, float pAmount,
                                    const std::string& pItemType, const std::string& pItemId) {
  if (!_initialized) return Add("resource", "{}");
  const char* flow = pFlow == ResourceFlow::Source ? "source" : "sink";
  engine::Trace::Line("analytics")
      .Str("type", "resource")
      .Str("flow", flow)
      .Str("currency", pCurrency)
      .Num("amount", pAmount)
      .Str("itemType", pItemType)
      .Str("itemId", pItemId)
      .Emit();
  nlohmann::ordered_json e = {{"flow", flow},
                              {"currency", pCurrency},
                              {"amount", pAmount},
                              {"itemType", pItemType},
                              {"itemId", pItemId}};
  Add("resource", e.dump());
}

void AnalyticsSdk::Update() {
  if (_buffer.empty()) return;
  const double now = SteadySeconds();
  if (now - _lastFlush >= 1.0) Flush();
}

bool AnalyticsSdk::Flush() {
  _lastFlush = SteadySeconds();
  if (_buffer.empty()) return true;
  const auto dir = folder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  size_t written = 0;
  std::string error = ec ? ec.message() : "";
  while (error.empty() && written < _buffer.size()) {
    // One append per day's file, whole or not at all.
    const std::string& day = _buffer[written].day;
    size_t end = written;
    std::string text;
    for (; end < _buffer.size() && _buffer[end].day == day; ++end) text += _buffer[end].line + '\n';
    error = AppendWhole(dir / ("events-" + day + ".jsonl"), text);
    if (error.empty()) written = end;
  }
  _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(written));
  if (!error.empty()) {
    if (!_writeFailing) {
      engine::Log::Error("analytics: cannot write the events to '" + dir.string() + "' (" + error +
                         "); they are kept and written later");
    }
    _writeFailing = true;
    return false;
  }
  _writeFailing = false;
  return true;
}

}  // namespace platform
