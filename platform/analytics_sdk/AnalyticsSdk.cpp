/*
 * Turns game events into JSON lines held in memory and appends them to one file per UTC day.
 * Initialize comes first, since it loads the user and opens the session that every line is stamped
 * with. An event method then empties the shared `_fields` with Begin, fills it through Field and
 * hands over to Add, which builds the line in `_lines` and records its end in `_ends`. Flush
 * writes from the front of that buffer and removes only what reached a file, so `_lines` and
 * `_ends` must change together.
 */
#include "platform/analytics_sdk/AnalyticsSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Trace.h"

namespace platform {
namespace {

// Steady rather than wall-clock time, so a change of the device's clock neither delays nor hurries
// a flush.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The UTC date and the UTC time stamp of now ("2026-12-26", "2026-12-26T01:45:00.123Z").
void UtcNow(std::array<char, 11>& pDay, char (&pStamp)[40]) {
  // Day and stamp come from this one reading, so a line made around midnight goes to the file of
  // the date it carries.
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const int millis = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  // Days are compared as whole arrays, terminator included, so no byte may be left over from an
  // earlier value.
  pDay.fill(0);
  std::strftime(pDay.data(), pDay.size(), "%Y-%m-%d", &tm);
  std::snprintf(pStamp, sizeof pStamp, "%sT%02d:%02d:%02d.%03dZ", pDay.data(), tm.tm_hour, tm.tm_min,
                tm.tm_sec, millis);
}

/// Appends `text` to `file` whole or not at all: a write that fails part-way (a full disk) is cut back,
/// so the file is as it was and the retry cannot double or tear a line. The reason on failure.
std::string AppendWhole(const std::filesystem::path& file, std::string_view text) {
  // O_APPEND puts each write at the file's current end, and O_CREAT makes the day's file on its
  // first line.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  struct stat before {};
  std::string error;
  // The size read here is what a failed write is cut back to; without it the loop below doesn't
  // start.
  if (::fstat(fd, &before) != 0) error = std::strerror(errno);
  // write may take fewer bytes than asked, so the loop goes on from `done` until the whole text is
  // out.
  for (size_t done = 0; error.empty() && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reason is taken before ftruncate, which may overwrite errno.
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

// These names go into the event files and the trace, so changing one changes the data their
// readers see. The "?" is reached only by a value outside the enum.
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

AnalyticsSdk::AnalyticsSdk(AnalyticsSdkSettings pSettings)
    : _settings(std::move(pSettings)),
      _folder(_settings.dataDir.empty() ? std::filesystem::path() : _settings.dataDir / "analytics") {
  // Room for the lines of a second of play and for one event's fields, so events allocate nothing.
  _lines.reserve(kFlushLines * 256);
  // One more than the flush threshold, so the line that triggers the flush still fits.
  _ends.reserve(kFlushLines + 1);
  _fields.reserve(1024);
}

AnalyticsSdk::~AnalyticsSdk() {
  // Flushed while the buffers and the folder path still exist; a failure here has no later try.
  Flush();
  Uninstall(*this);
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
  // A new user starts at 0 and the next line makes it 1, so from here on the count includes the
  // session being opened.
  _user = user ? *user : AnalyticsUser{MakeAnalyticsUserId(), 0};
  _user.sessions = engine::SaturatingAdd64(_user.sessions, 1);  // a count at the top stays there
  // With no data folder the id made above lasts for this run only.
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The file as it was stays when the new one cannot be written whole.
  std::string error;
  if (!engine::ReplaceFileText(dir / "user.json", WriteAnalyticsUser(_user), &error))
    engine::Log::Error("analytics: cannot keep the user file in '" + dir.string() + "': " + error);
}

void AnalyticsSdk::Initialize(const std::string& pGameKey, const std::string& pSecretKey) {
  // A repeated call must not count another session or change the session id halfway through the
  // buffered lines.
  if (_initialized) return;
  _gameKey = pGameKey;
  _secretKey = pSecretKey;
  LoadUser();
  // The session id has the same form as the user id but is made afresh on each run and isn't
  // saved.
  _sessionId = MakeAnalyticsUserId();
  _initialized = true;
  _lastFlush = SteadySeconds();
  engine::Log::Debug("analytics SDK initialised: session " + std::to_string(_user.sessions));
  engine::Trace::Line("analytics").Str("type", "session").Int("number", _user.sessions).Emit();
}

void AnalyticsSdk::Begin() {
  // Cleared but not freed: the capacity stays for the next event. Skipping this call would carry
  // the previous event's fields into the next line.
  _fields.clear();
}

// Each field starts with its comma, because Add places the fields right after the category, which
// is always there. For "status" and "start" it appends `,"status":"start"`.
void AnalyticsSdk::Field(std::string_view pKey, std::string_view pValue) {
  _fields += ',';
  engine::Trace::AppendQuoted(_fields, pKey);
  _fields += ':';
  engine::Trace::AppendQuoted(_fields, pValue);
}

void AnalyticsSdk::Field(std::string_view pKey, double pValue) {
  _fields += ',';
  engine::Trace::AppendQuoted(_fields, pKey);
  _fields += ':';
  _fields += engine::Trace::Number(pValue);
}

// Needs at least one buffered line. The remaining ends shift by the bytes removed: with ends 10
// and 25, dropping the first line cuts 10 bytes and leaves one end at 15.
void AnalyticsSdk::DropOldest() {
  const size_t cut = _ends.front().end;
  _lines.erase(0, cut);
  _ends.erase(_ends.begin());
  for (LineEnd& e : _ends) e.end -= cut;
  ++_dropped;
}

void AnalyticsSdk::Add(std::string_view pCategory) {
  if (!_initialized) {
    if (!_warnedNotInitialized)
      engine::Log::Warning("analytics: an event before the SDK was initialised is dropped");
    _warnedNotInitialized = true;
    return;
  }
  // Counts accepted events, including those that are only traced and those dropped later from a
  // full buffer.
  ++_eventsSent;
  if (_folder.empty()) return;
  // Makes room before the new line is added, so the buffer holds at most kMaxBuffered lines.
  if (_ends.size() >= kMaxBuffered) DropOldest();
  LineEnd line{};
  char stamp[40];
  UtcNow(line.day, stamp);
  _lines += "{\"ts\":";
  engine::Trace::AppendQuoted(_lines, stamp);
  _lines += ",\"userId\":";
  engine::Trace::AppendQuoted(_lines, _user.userId);
  _lines += ",\"sessionId\":";
  engine::Trace::AppendQuoted(_lines, _sessionId);
  _lines += ",\"sessionNum\":";
  _lines += engine::Trace::Number(static_cast<double>(_user.sessions));
  _lines += ",\"build\":";
  engine::Trace::AppendQuoted(_lines, _settings.build);
  _lines += ",\"platform\":";
  engine::Trace::AppendQuoted(_lines, _settings.platform);
  _lines += ",\"category\":";
  engine::Trace::AppendQuoted(_lines, pCategory);
  _lines += _fields;
  // The newline is part of the line, so the end recorded next lies past it and lines can be
  // written back to back.
  _lines += "}\n";
  line.end = _lines.size();
  _ends.push_back(line);
  // While writes are failing the buffer stays above the threshold, and without the second test
  // each new event would try the disk again. Update's one-second retry takes over until a flush
  // succeeds.
  if (_ends.size() >= kFlushLines && !_writeFailing) Flush();
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus pStatus, const std::string& pProgression01,
                                       const std::string& pProgression02, std::optional<int32_t> pScore) {
  Begin();
  // Add is still called, for its single warning; returning here keeps an event that will be
  // dropped out of the trace.
  if (!_initialized) return Add("progression");
  auto trace = engine::Trace::Line("analytics");
  trace.Str("type", "progression").Str("status", ProgressionStatusName(pStatus)).Str("level", pProgression01);
  if (!pProgression02.empty()) trace.Str("step", pProgression02);
  // The trace shows a missing score as null, while the file's line leaves the field out.
  if (pScore)
    trace.Int("score", *pScore);
  else
    trace.Null("score");
  trace.Emit();
  Field("status", ProgressionStatusName(pStatus));
  Field("progression01", pProgression01);
  if (!pProgression02.empty()) Field("progression02", pProgression02);
  if (pScore) Field("score", static_cast<double>(*pScore));
  Add("progression");
}

void AnalyticsSdk::AddDesignEvent(const std::string& pEventId, std::optional<float> pValue) {
  Begin();
  if (!_initialized) return Add("design");
  auto trace = engine::Trace::Line("analytics");
  trace.Str("type", "design").Str("name", pEventId);
  // As with a score: null in the trace, no field in the file, so a value of 0 stays distinct from
  // no value.
  if (pValue)
    trace.Num("value", *pValue);
  else
    trace.Null("value");
  trace.Emit();
  Field("eventId", pEventId);
  if (pValue) Field("value", static_cast<double>(*pValue));
  Add("design");
}

void AnalyticsSdk::AddAdEvent(AdAction pAction, AdType pType, const std::string& pSdkName,
                              const std::string& pPlacement) {
  Begin();
  if (!_initialized) return Add("ads");
  engine::Trace::Line("analytics")
      .Str("type", "ad")
      .Str("action", AdActionName(pAction))
      .Str("adType", AdTypeName(pType))
      .Str("sdkName", pSdkName)
      .Str("placement", pPlacement)
      .Emit();
  Field("action", AdActionName(pAction));
  Field("adType", AdTypeName(pType));
  Field("sdkName", pSdkName);
  Field("placement", pPlacement);
  Add("ads");
}

void AnalyticsSdk::AddBusinessEvent(const std::string& pCurrency, int32_t pAmount,
                                    const std::string& pItemType, const std::string& pItemId,
                                    const std::string& pCartType) {
  Begin();
  if (!_initialized) return Add("business");
  engine::Trace::Line("analytics")
      .Str("type", "business")
      .Str("currency", pCurrency)
      .Int("amount", pAmount)
      .Str("itemType", pItemType)
      .Str("itemId", pItemId)
      .Emit();
  // The fields written to the file include the cart type, which the trace line above leaves out.
  Field("currency", pCurrency);
  Field("amount", static_cast<double>(pAmount));
  Field("itemType", pItemType);
  Field("itemId", pItemId);
  Field("cartType", pCartType);
  Add("business");
}

void AnalyticsSdk::AddResourceEvent(ResourceFlow pFlow, const std::string& pCurrency, float pAmount,
                                    const std::string& pItemType, const std::string& pItemId) {
  Begin();
  if (!_initialized) return Add("resource");
  const char* flow = pFlow == ResourceFlow::Source ? "source" : "sink";
  engine::Trace::Line("analytics")
      .Str("type", "resource")
      .Str("flow", flow)
      .Str("currency", pCurrency)
      .Num("amount", pAmount)
      .Str("itemType", pItemType)
      .Str("itemId", pItemId)
      .Emit();
  Field("flow", flow);
  Field("currency", pCurrency);
  Field("amount", static_cast<double>(pAmount));
  Field("itemType", pItemType);
  Field("itemId", pItemId);
  Add("resource");
}

void AnalyticsSdk::Update() {
  // An idle frame ends here without reading the clock.
  if (_ends.empty()) return;
  const double now = SteadySeconds();
  if (now - _lastFlush >= 1.0) Flush();
}

bool AnalyticsSdk::Flush() {
  // Set before the outcome is known, so a failing disk is tried again after a second and not on
  // the next frame.
  _lastFlush = SteadySeconds();
  // Also the way out when no data folder is set, since Add buffers nothing then.
  if (_ends.empty()) return true;
  std::string error;
  if (!_folderMade) {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) error = ec.message();
    _folderMade = !ec;
  }
  size_t written = 0, bytes = 0;  // lines and bytes written
  // Lines are in the order they were made, so each pass takes the run of lines sharing a day. With
  // ends 40 and 90 on one day and 130 on the next, the first append takes bytes 0 to 90 and the
  // second 90 to 130.
  while (error.empty() && written < _ends.size()) {
    // One append per day's file, whole or not at all.
    const Day& day = _ends[written].day;
    size_t end = written;
    while (end < _ends.size() && _ends[end].day == day) ++end;
    // The path is kept between flushes and rebuilt only when the day changes.
    if (day != _dayFileDay || _dayFile.empty()) {
      _dayFile = _folder / ("events-" + std::string(day.data()) + ".jsonl");
      _dayFileDay = day;
    }
    const size_t upTo = _ends[end - 1].end;
    error = AppendWhole(_dayFile, std::string_view(_lines).substr(bytes, upTo - bytes));
    // Progress moves only after a successful append, so a failure leaves this day's lines and the
    // later ones buffered.
    if (error.empty()) {
      written = end;
      bytes = upTo;
    }
  }
  // Runs after a failure too, so days already written aren't written twice. If the second append
  // above fails, 90 bytes go and the remaining end moves from 130 to 40.
  _lines.erase(0, bytes);
  _ends.erase(_ends.begin(), _ends.begin() + static_cast<std::ptrdiff_t>(written));
  for (LineEnd& e : _ends) e.end -= bytes;
  if (!error.empty()) {
    _folderMade = false;  // the folder may have gone: made again on the next try
    // Only the first failure in a row is logged; the flag is cleared by the next flush that writes
    // everything.
    if (!_writeFailing) {
      engine::Log::Error("analytics: cannot write the events to '" + _folder.string() + "' (" + error +
                         "); they are kept and written later");
    }
    _writeFailing = true;
    return false;
  }
  _writeFailing = false;
  return true;
}

}  // namespace platform
