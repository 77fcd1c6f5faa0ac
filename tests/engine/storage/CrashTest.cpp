#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "engine/storage/SqliteStore.h"

namespace engine {
namespace {

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return answer;
}

// A writer killed at an arbitrary point loses at most the write in flight, and the file stays sound;
// the writes of a group are kept or lost together.
class StoreCrashTest : public ::testing::TestWithParam<bool> {};

TEST_P(StoreCrashTest, KilledWriterLosesAtMostTheWriteInFlight) {
  const bool grouped = GetParam();
  TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(CRASH_WRITER_PATH, CRASH_WRITER_PATH, dir.path().c_str(),
          grouped ? "grouped" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);

  // Every number read from the pipe was acknowledged after its writes returned.
  constexpr long kKillAfter = 150;
  long lastAck = 0;
  bool killed = false;
  std::string pending;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) {
    pending.append(buf, static_cast<size_t>(n));
    size_t eol;
    while ((eol = pending.find('\n')) != std::string::npos) {
      lastAck = std::stol(pending.substr(0, eol));
      pending.erase(0, eol + 1);
    }
    if (!killed && lastAck >= kKillAfter) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended by itself (status " << status << ") after " << lastAck << " steps";
  ASSERT_GE(lastAck, kKillAfter);

  EXPECT_EQ(IntegrityCheck(dir.path() / "save.db"), "ok");
  auto store = SqliteStore::Open(dir.path());
  ASSERT_NE(store, nullptr);
  const int32_t counter = store->GetInt("Counter");
  EXPECT_TRUE(counter == lastAck || counter == lastAck + 1) << counter << " after ack " << lastAck;
  // The string is written after the integer of the same step, so it is that step's or the one before;
  // in a group, always that step's.
  const std::string text = store->GetString("Text");
  EXPECT_TRUE(text == "value-" + std::to_string(counter) ||
              (!grouped && text == "value-" + std::to_string(counter - 1)))
      << text << " with counter " << counter;
}

INSTANTIATE_TEST_SUITE_P(Writes, StoreCrashTest, ::testing::Values(false, true),
                         [](const auto& pInfo) { return pInfo.param ? "Grouped" : "OneByOne"; });

}  // namespace
}  // namespace engine
