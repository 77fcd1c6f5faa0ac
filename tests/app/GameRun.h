#pragma once
// Runs the real game headless as a child process and reads its trace.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;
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

/// Runs `rumpus --headless ARGS --trace <tmp>` and parses the trace.
inline GameRun RunGame(const std::string& args, const TempDir& dir) {
  GameRun run;
  const std::string trace = (dir.path / "trace.jsonl").string();
  const std::string err = (dir.path / "stderr.txt").string();
  std::filesystem::remove(trace);
  const std::string cmd = std::string(RUMPUS_BINARY) + " --headless " + args + " --trace " + trace + " 2>" + err;
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream t(trace);
  for (std::string line; std::getline(t, line);) {
    if (!line.empty()) run.lines.push_back(nlohmann::json::parse(line));
  }
  std::ifstream e(err);
  run.stderrText.assign(std::istreambuf_iterator<char>(e), {});
  return run;
}
