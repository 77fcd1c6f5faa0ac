// Replacing a kept file whole: the new text or the old file, never a part of either, and never a
// temporary left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "../storage/DiskFull.h"
#include "engine/core/FileText.h"

namespace {
namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("rumpus-replace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(ReplaceFile, TheNewTextTakesThePlaceOfTheOldAndNoTemporaryStays) {
  const fs::path file = dir / "state.json";
  std::string error;
  ASSERT_TRUE(engine::ReplaceFileText(file, "{\"a\": 1}\n", &error)) << error;
  ASSERT_TRUE(engine::ReplaceFileText(file, "{}", &error)) << error;
  EXPECT_EQ(Read(file), "{}");
  EXPECT_TRUE(engine::ReplaceFileText(file, "", &error)) << error;
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_FALSE(fs::exists(dir / "state.json.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Each way the replacement can fail leaves what was there as it was, nothing beside it, and one line
// saying what failed.
TEST_F(ReplaceFile, AFailedReplacementLeavesTheOldFileWholeAndNothingBesideIt) {
  const std::string old = "{\"shown\": [1, 2, 3]}\n";
  const std::string longer(4096, 'x');
  struct Case {
    const char* what;
    std::function<fs::path()> arrange;  // the file to replace, with the obstacle in place
    const char* error;                  // a part of the line said
    bool diskFull = false;              // no file may grow past 16 bytes meanwhile
    bool notForRoot = false;            // root writes anywhere: the case shows nothing then
  };
  const Case cases[] = {
      {"a folder that is a file",
       [&] {
         std::ofstream(dir / "notAFolder") << old;
         return dir / "notAFolder" / "state.json";
       },
       "cannot write"},
      {"a folder that is not there", [&] { return dir / "gone" / "state.json"; }, "cannot write"},
      {"a full disk",
       [&] {
         std::ofstream(dir / "state.json") << old;
         return dir / "state.json";
       },
       "cannot write", true},
      {"a rename that cannot replace the old one (a folder of that name)",
       [&] {
         fs::create_directories(dir / "state.json");
         std::ofstream(dir / "state.json" / "inside") << old;
         return dir / "state.json";
       },
       "cannot rename"},
      {"a folder that cannot be written",
       [&] {
         std::ofstream(dir / "state.json") << old;
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "state.json";
       },
       "cannot write", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.notForRoot && ::geteuid() == 0) continue;
    TearDown();
    SetUp();
    const fs::path file = c.arrange();
    std::string error;
    {
      std::optional<DiskFull> full;
      if (c.diskFull) full.emplace(16);
      EXPECT_FALSE(engine::ReplaceFileText(file, longer, &error));
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_NE(error.find("state.json"), std::string::npos) << error;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(Read(file), old);
    } else if (fs::is_directory(file)) {
      EXPECT_EQ(Read(file / "inside"), old);
    }
    if (fs::exists(dir / "notAFolder")) {
      EXPECT_EQ(Read(dir / "notAFolder"), old);
    }
  }
}

TEST_F(ReplaceFile, AFinishedCopyIsCommittedOrTakenAway) {
  const fs::path file = dir / "save.db.last-good";
  std::ofstream(file) << "old";
  std::ofstream(dir / "copy.tmp") << "new";
  std::string error;
  ASSERT_TRUE(engine::CommitReplacement(dir / "copy.tmp", file, &error)) << error;
  EXPECT_EQ(Read(file), "new");
  EXPECT_FALSE(fs::exists(dir / "copy.tmp"));
  // A copy that is not there (it could not be made) leaves the last one.
  EXPECT_FALSE(engine::CommitReplacement(dir / "copy.tmp", file, &error));
  EXPECT_NE(error.find("cannot sync"), std::string::npos) << error;
  EXPECT_EQ(Read(file), "new");
}

}  // namespace
