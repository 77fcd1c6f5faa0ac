#pragma once
// Runs the real game headless as a child process and reads its trace.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;
  std::string stdoutText;
  std::string stderrText;

  /// Lines of one kind, in order.
  std::vector<nlohmann::json> Kind(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& l : lines) {
      if (l.value("kind", "") == kind) out.push_back(l);
    }
    return out;
  }
  const nlohmann::json* Final() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      if (it->value("kind", "") == "final") return &*it;
    }
    return nullptr;
  }
};

/// The game's assets folder (the test environment's, else the source tree's).
inline std::string AssetRoot() {
  const char* env = std::getenv("RUMPUS_ASSETS");
  return env && *env ? std::string(env) : std::string(RUMPUS_SOURCE_DIR) + "/assets";
}

/// An asset file parsed as JSON (a discarded value when missing or malformed).
inline nlohmann::json ReadAsset(const std::string& rel) {
  std::ifstream in(AssetRoot() + "/" + rel);
  return nlohmann::json::parse(in, nullptr, false);
}

/// A fresh temporary folder, removed by the destructor.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char tmpl[] = "/tmp/rumpus-test-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string Write(const std::string& name, const std::string& text) const {
    const auto p = path / name;
    std::ofstream(p) << text;
    return p.string();
  }
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs `ENV rumpus ARGS` (ENV: assignments and `-u NAME` for env(1)), catching stdout and
/// stderr; with `trace`, adds `--trace <tmp>` and parses it.
inline GameRun RunRumpus(const std::string& args, const TempDir& dir, bool trace = true,
                         const std::string& env = "") {
  GameRun run;
  const auto tracePath = dir.path / "trace.jsonl";
  const auto out = dir.path / "stdout.txt";
  const auto err = dir.path / "stderr.txt";
  std::filesystem::remove(tracePath);
  const std::string cmd = (env.empty() ? "" : "env " + env + " ") + RUMPUS_BINARY + " " + args +
                          (trace ? " --trace " + tracePath.string() : "") + " >" + out.string() + " 2>" +
                          err.string();
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream t(tracePath);
  for (std::string line; std::getline(t, line);) {
    if (!line.empty()) run.lines.push_back(nlohmann::json::parse(line));
  }
  run.stdoutText = ReadText(out);
  run.stderrText = ReadText(err);
  return run;
}

/// Runs `rumpus --headless ARGS --trace <tmp>` and parses the trace.
inline GameRun RunGame(const std::string& args, const TempDir& dir) {
  return RunRumpus("--headless " + args, dir);
}

/// Follows a trace file while the game writes it: each call hands back the complete lines added
/// since the last one (a torn last line waits for its end).
class TraceFollower {
 public:
  explicit TraceFollower(std::filesystem::path file) : file_(std::move(file)) {}
  std::vector<nlohmann::json> NewLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return out;
    in.seekg(static_cast<std::streamoff>(offset_));
    const std::string chunk((std::istreambuf_iterator<char>(in)), {});
    offset_ += chunk.size();
    pending_ += chunk;
    size_t start = 0;
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
      nlohmann::json line = nlohmann::json::parse(pending_.substr(start, end - start), nullptr, false);
      if (!line.is_discarded()) out.push_back(std::move(line));
    }
    pending_.erase(0, start);
    return out;
  }
  /// Reads on until a line satisfies `pick` and returns it; null when `seconds` of wall-clock time
  /// pass first. The bound only keeps a hung game from hanging the test: what the test waits for
  /// is a moment of the game (a frame, a line), never an amount of time.
  template <class Pick>
  nlohmann::json WaitFor(Pick pick, double seconds = 300) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      for (auto& line : NewLines()) {
        if (pick(line)) return line;
      }
      if (std::chrono::steady_clock::now() >= end) return nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  /// The first line of game frame `frame` or later (null when the game did not get there in time).
  nlohmann::json WaitForFrame(int64_t frame, double seconds = 300) {
    return WaitFor([frame](const nlohmann::json& l) { return l.value("frame", int64_t{-1}) >= frame; },
                   seconds);
  }

 private:
  std::filesystem::path file_;
  size_t offset_ = 0;
  std::string pending_;
};

/// The game running in the background, to be stopped by a signal.
struct BackgroundRun {
  pid_t pid = -1;

  /// Starts `rumpus ARGS` with stderr to `errFile`, in this process's environment less `unset`.
  bool Start(std::vector<std::string> args, const std::string& errFile,
             const std::vector<std::string>& unset = {}) {
    args.insert(args.begin(), RUMPUS_BINARY);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
      bool keep = true;
      for (const auto& name : unset)
        keep = keep && std::strncmp(*e, (name + "=").c_str(), name.size() + 1) != 0;
      if (keep) envp.push_back(*e);
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = posix_spawn(&pid, RUMPUS_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ok;
  }
  /// Waits up to `seconds` for `file` to contain `text`.
  static bool WaitFor(const std::filesystem::path& file, const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (ReadText(file).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  /// Sends `signal`, waits for the end and returns the exit code (-N when signal N killed it).
  int Stop(int signal) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  ~BackgroundRun() {
    if (pid > 0) Stop(SIGKILL);
  }
};
