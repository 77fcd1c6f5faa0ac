#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace engine {

namespace {
struct LogState {
  // Shared, so a line goes to the sinks there were when it came (whatever a sink adds or removes
  // meanwhile) by copying pointers into a kept list, one per nesting of lines logged by sinks: a
  // line allocates nothing.
  std::vector<std::pair<int, std::shared_ptr<const Log::Sink>>> sinks;
  std::vector<std::vector<std::shared_ptr<const Log::Sink>>> delivering;
  size_t depth = 0;
  int nextId = 1;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
};
LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState s;
  return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (s.consoleEnabled && level >= s.consoleLevel) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (s.sinks.empty()) return;
  const size_t depth = s.depth++;
  if (depth == s.delivering.size()) s.delivering.emplace_back();
  s.delivering[depth].clear();
  for (const auto& [id, sink] : s.sinks) s.delivering[depth].push_back(sink);
  for (size_t i = 0; i < s.delivering[depth].size(); ++i) (*s.delivering[depth][i])(level, text);
  s.delivering[depth].clear();  // a sink removed meanwhile goes now
  --s.depth;
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  s.sinks.emplace_back(s.nextId, std::make_shared<const Sink>(std::move(sink)));
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  auto& v = State().sinks;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->first == id) {
      v.erase(it);
      return;
    }
  }
}

void Log::SetConsoleLevel(LogLevel level) {
  State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
  State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}
LogCapture::~LogCapture() {
  Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (auto& l : lines_) n += l.text.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace engine
