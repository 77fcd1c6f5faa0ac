#pragma once
// The analytics SDK of this build: every event (progression, design, ad, business, resource) becomes
// one JSON line of `analytics/events-YYYY-MM-DD.jsonl` (UTC date) in the data folder, stamped with the
// user id (made once, kept in `analytics/user.json`), the session id and number, the build, the
// platform and the UTC time, so a studio's pipeline can ingest the files. Lines wait in a buffer that
// is written at least once a second and on pause and quit. A write that fails is logged and retried
// at the next flush (the buffer is capped); it never stops the game or touches its save.
// Each event also goes to the run trace as an "analytics" line.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Installed.h"
#include "platform/analytics_sdk/AnalyticsUser.h"

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class ResourceFlow { Source, Sink };

struct AnalyticsSdkSettings {
  /// The data folder; empty keeps nothing (a fresh run): events go to the trace only.
  std::filesystem::path dataDir;
  std::string build = "0.0.0";
  std::string platform = "linux";
};

class AnalyticsSdk : public engine::Installed<AnalyticsSdk> {
 public:
  /// Lines kept in memory while writing fails; older ones are dropped (and counted) beyond this.
  static constexpr size_t kMaxBuffered = 10000;
  /// Lines after which the buffer is written at once, without waiting for the second.
  static constexpr size_t kFlushLines = 256;

  explicit AnalyticsSdk(AnalyticsSdkSettings pSettings);
  /// Writes what is buffered.
  ~AnalyticsSdk();
  AnalyticsSdk(const AnalyticsSdk&) = delete;
  AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

  /// Starts the session: reads (or makes) the user, counts the session, keeps the keys. A second
  /// call changes nothing. Main thread.
  void Initialize(const std::string& pGameKey, const std::string& pSecretKey);
  bool IsInitialized() const { return _initialized; }

  /// Events; before Initialize they are dropped (with one warning), as the real SDK does.
  void AddProgressionEvent(ProgressionStatus pStatus, const std::string& pProgression01,
                           const std::string& pProgression02 = {}, std::optional<int32_t> pScore = {});
  void AddDesignEvent(const std::string& pEventId, std::optional<float> pValue = {});
  void AddAdEvent(AdAction pAction, AdType pType, const std::string& pSdkName, const std::string& pPlacement);
  void AddBusinessEvent(const std::string& pCurrency, int32_t pAmount, const std::string& pItemType,
                        const std::string& pItemId, const std::string& pCartType);
  void AddResourceEvent(ResourceFlow pFlow, const std::string& pCurrency, float pAmount,
                        const std::string& pItemType, const std::string& pItemId);

  /// Once a frame: writes the buffer when a second of real time has passed since the last write.
  void Update();
  /// The app goes to the background / quits: the buffer is written now.
  void OnPause() { Flush(); }
  void OnQuit() { Flush(); }
  /// Appends every buffered line to the day's file; on failure keeps them for the next try.
  /// True when nothing is left buffered.
  bool Flush();

  const std::string& userId() const { return _user.userId; }
  int64_t sessionNumber() const { return _user.sessions; }
  const std::string& sessionId() const { return _sessionId; }
  const std::string& gameKey() const { return _gameKey; }
  size_t buffered() const { return _ends.size(); }
  uint64_t eventsSent() const { return _eventsSent; }
  uint64_t dropped() const { return _dropped; }
  /// The folder holding the SDK's files (empty when nothing is kept).
  const std::filesystem::path& folder() const { return _folder; }

 private:
  using Day = std::array<char, 11>;  // YYYY-MM-DD and its terminator
  /// A buffered line: where it ends in `_lines` (past its newline) and the UTC day it was made.
  struct LineEnd {
    size_t end;
    Day day;
  };
  // An event is written in buffers the SDK keeps, so once they have grown an event allocates nothing:
  // its fields go to `_fields` as `,"key":value` members, then Add puts the line in `_lines`.
  void Begin();
  void Field(std::string_view pKey, std::string_view pValue);
  void Field(std::string_view pKey, double pValue);
  void Add(std::string_view pCategory);
  void DropOldest();
  void LoadUser();

  AnalyticsSdkSettings _settings;
  std::filesystem::path _folder;
  bool _initialized = false;
  bool _warnedNotInitialized = false;
  bool _writeFailing = false;
  std::string _gameKey;
  std::string _secretKey;
  AnalyticsUser _user;
  std::string _sessionId;
  std::string _lines;  // the buffered lines, each with its newline
  std::vector<LineEnd> _ends;
  std::string _fields;
  std::filesystem::path _dayFile;  // the file of `_dayFileDay`
  Day _dayFileDay{};
  bool _folderMade = false;
  double _lastFlush = 0;  // steady clock seconds
  uint64_t _eventsSent = 0;
  uint64_t _dropped = 0;
};

const char* ProgressionStatusName(ProgressionStatus pStatus);
const char* AdActionName(AdAction pAction);
const char* AdTypeName(AdType pType);

}  // namespace platform
