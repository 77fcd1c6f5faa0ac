// Every file the game reads, other than the save store, meets the same faults the same way: a folder
// where the file belongs, a read that fails, no file, a file past its size bound (`/dev/zero`) and text
// that is not the JSON asked for. Each owner is driven as the game drives it; none throws, none reads
// without bound, each says what it does instead in one line (a missing optional file says nothing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "app/WindowPlace.h"
#include "engine/app/EngineContext.h"
#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/crosspromo_native/NativeCrossPromo.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/remoteconfig/RemoteConfigSdk.h"
#include "platform/review/ReviewQuota.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::ReadFault;

namespace {

enum class Fault { Folder, ReadError, Missing, TooLarge, BadJson };
const char* Name(Fault f) {
  switch (f) {
    case Fault::Folder:
      return "a folder";
    case Fault::ReadError:
      return "a read error";
    case Fault::Missing:
      return "no file";
    case Fault::TooLarge:
      return "past the size bound";
    case Fault::BadJson:
      return "invalid JSON";
  }
  return "?";
}

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/rumpus-file-faults-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

/// Puts `fault` at `file` (its folder made first).
void Make(const fs::path& file, Fault fault) {
  fs::create_directories(file.parent_path());
  switch (fault) {
    case Fault::Folder:
      fs::create_directories(file);
      break;
    case Fault::ReadError:
      fs::create_symlink("/proc/self/mem", file);
      break;  // read() fails with EIO
    case Fault::Missing:
      break;
    case Fault::TooLarge:
      fs::create_symlink("/dev/zero", file);
      break;  // endless
    case Fault::BadJson:
      std::ofstream(file) << "{\"answer\": [1, 2";
      break;
  }
}

/// How long an owner took: an endless file must stop at its bound, not after gigabytes.
template <class Fn>
double Seconds(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr Fault kFaults[] = {Fault::Folder, Fault::ReadError, Fault::Missing, Fault::TooLarge,
                             Fault::BadJson};

}  // namespace

// The reader itself: each fault has its own value and one line; it never throws.
TEST(FileText, EachFaultIsAValueWithOneLine) {
  TempDir dir;
  struct Case {
    Fault fault;
    ReadFault expected;
    const char* says;
  } cases[] = {
      {Fault::Folder, ReadFault::NotAFile, "a folder"},
      {Fault::ReadError, ReadFault::ReadError, "cannot be read: "},
      {Fault::Missing, ReadFault::Missing, "no such file"},
      {Fault::TooLarge, ReadFault::TooLarge, "larger than 64 KiB"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir.path / Name(c.fault) / "f.json";
    Make(file, c.fault);
    const engine::FileText r = engine::ReadFileText(file, engine::kMaxSdkFileBytes);
    EXPECT_EQ(r.fault, c.expected) << Name(c.fault);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << Name(c.fault) << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    EXPECT_TRUE(r.text.empty());
  }
  // A regular file past the bound is refused by its size, before a byte is read.
  const fs::path big = dir.path / "big.json";
  std::ofstream(big).close();
  fs::resize_file(big, engine::kMaxSdkFileBytes + 1);
  EXPECT_EQ(engine::ReadFileText(big, engine::kMaxSdkFileBytes).fault, ReadFault::TooLarge);
  fs::resize_file(big, engine::kMaxSdkFileBytes);
  EXPECT_TRUE(engine::ReadFileText(big, engine::kMaxSdkFileBytes));
  // A FIFO without a writer is not waited on.
  const fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(engine::ReadFileText(fifo, engine::kMaxSdkFileBytes).fault, ReadFault::NotAFile);
  // The JSON reader: the object preamble in one place.
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(engine::ParseJsonObject("[1]", doc, &error));
  EXPECT_EQ(error, "expected a JSON object");
  EXPECT_FALSE(engine::ParseJsonObject("{", doc, &error));
  EXPECT_TRUE(error.starts_with("malformed JSON")) << error;
  EXPECT_TRUE(doc.is_null());
  EXPECT_TRUE(engine::ParseJsonObject("{\"a\": 1}", doc, &error));
}

// One owner of one file: it reads the file as the game does and reports what it made of it.
struct Owner {
  const char* file;      // relative to the data folder
  const char* whenBad;   // a fragment of the one line said for a fault (not for a missing file)
  bool missingIsSilent;  // the file is optional: no file, no word
  std::function<bool(const fs::path& dataDir)> readsAsAbsent;  // drives the owner; true: it fell back
};

/// Starts the cross-promotion library on `data` as the game does; `check` then looks at what it read.
bool LoadCrossPromo(const fs::path& data, const std::function<bool(platform::NativeCrossPromo&)>& check) {
  platform::NativeCrossPromoSettings s;
  s.dataDir = data;
  s.overlays = false;
  s.answerDelay = 0;
  platform::NativeCrossPromo library(s);
  bool done = false;
  library.LoadInitialData([&] { done = true; });
  for (int i = 0; i < 100 && !done; ++i) library.AdvanceClock(i);
  library.AdvanceClock(100);  // its messages reach the log on the main thread
  return done && check(library);
}

TEST(FileFaults, EveryFileTheGameReadsSurvivesEachFaultWithOneLine) {
  engine::EngineContext engine;
  const Owner owners[] = {
      {"crosspromo/consent.json", "the consent file is damaged", true,
       [](const fs::path& data) {
         return LoadCrossPromo(data, [](platform::NativeCrossPromo& l) {
           return l.sessions() == 1 && l.IsBrellowGdprOptin() == 0;  // a first session, nothing answered
         });
       }},
      {"crosspromo/profile.json", "the profile file is damaged", true,
       [](const fs::path& data) {
         return LoadCrossPromo(data, [](platform::NativeCrossPromo& l) {
           return !l.isPolicyWindowEnabled() && l.ReturnGDPRAge() == 16;  // the default profile
         });
       }},
      {"analytics/user.json", "the user file is damaged", true,
       [](const fs::path& data) {
         platform::AnalyticsSdkSettings s;
         s.dataDir = data;
         platform::AnalyticsSdk sdk(s);
         sdk.Initialize("k", "s");
         return sdk.userId().size() == 32;
       }},
      {"review.json", "sheets shown now", true,
       [](const fs::path& data) {
         const platform::review::ReviewQuota quota(data / "review.json", 1800000000);
         return quota.dates().empty() || !quota.MayShow(1800000000);
       }},
      {"remote-config.json", "remote configuration", true,
       [](const fs::path& data) {
         platform::remoteconfig::RemoteConfigSettings s;
         s.file = data / "remote-config.json";
         platform::remoteconfig::RemoteConfigSdk sdk(s);
         sdk.Update(1000);  // past the fetch delay
         return !sdk.IsReady();
       }},
      {"ads.json", "ad network profile", false,
       [](const fs::path& data) {
         return !platform::mediation::MediationSdk::LoadProfile((data / "ads.json").string());
       }},
      {"window.json", "the window opens at its default size", true,
       [](const fs::path& data) { return !ReadWindowPlace(data / "window.json"); }},
      {"script.json", "script", false,
       [](const fs::path& data) {
         std::string error;
         const bool refused = !LoadScript((data / "script.json").string(), error);
         if (refused) engine::Log::Error(error);  // the game prints it
         return refused;
       }},
      {"assets/levels/Broken.json", "levels/Broken.json", false,
       [](const fs::path& data) {
         engine::Assets::SetRoot((data / "assets").string());
         std::string error;
         const bool refused = !engine::Assets::LoadJson("levels", "Broken", &error);
         if (refused) engine::Log::Error(error);
         engine::Assets::SetRoot(RUMPUS_SOURCE_DIR "/assets");
         return refused;
       }},
  };
  for (const Owner& owner : owners) {
    for (const Fault fault : kFaults) {
      SCOPED_TRACE(std::string(owner.file) + ", " + Name(fault));
      TempDir dir;
      Make(dir.path / owner.file, fault);
      LogCapture log;
      bool absent = false;
      const double seconds = Seconds([&] { absent = owner.readsAsAbsent(dir.path); });
      EXPECT_TRUE(absent);
      EXPECT_LT(seconds, 5.0) << "an endless file was read past its bound";
      if (fault == Fault::Missing && owner.missingIsSilent) {
        EXPECT_FALSE(log.Contains(owner.whenBad));
        continue;
      }
      EXPECT_EQ(log.Count(owner.whenBad), 1);
      const char* why = fault == Fault::Folder     ? "a folder"
                        : fault == Fault::TooLarge ? "larger than"
                        : fault == Fault::Missing  ? "no such"
                                                   : "";
      if (*why) {
        EXPECT_TRUE(log.Contains(why)) << (log.lines().empty() ? "" : log.lines().back().text);
      }
    }
  }
}
