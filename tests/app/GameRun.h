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
inline GameRun RunRumpus(const std::string& args, const TempDir& dir, bool trace = true, const std::string& env = "") {
  GameRun run;
  const auto tracePath = dir.path / "trace.jsonl";
  const auto out = dir.path / "stdout.txt";
  const auto err = dir.path / "stderr.txt";
  std::filesystem::remove(tracePath);
  const std::string cmd = (env.empty() ? "" : "env " + env + " ") + RUMPUS_BINARY + " " + args +
                          (trace ? " --trace " + tracePath.string() : "") + " >" + out.string() + " 2>" + err.string();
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
inline GameRun RunGame(const std::string& args, const TempDir& dir) { return RunRumpus("--headless " + args, dir); }

/// The game running in the background, to be stopped by a signal.
struct BackgroundRun {
  pid_t pid = -1;

  /// Starts `rumpus ARGS` with stderr to `errFile`, in this process's environment less `unset`.
  bool Start(std::vector<std::string> args, const std::string& errFile, const std::vector<std::string>& unset = {}) {
    args.insert(args.begin(), RUMPUS_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
      bool keep = true;
      for (const auto& name : unset) keep = keep && std::strncmp(*e, (name + "=").c_str(), name.size() + 1) != 0;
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
