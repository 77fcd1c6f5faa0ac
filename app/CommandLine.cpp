#include "app/CommandLine.h"

#include <charconv>

namespace {

bool ParseInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

const char* UsageText() {
  return "usage: rumpus [--headless] [--data DIR | --fresh] [--assets DIR] [--seed N] [--script FILE]\n"
         "              [--bot] [--levels N] [--frames N] [--trace FILE] [--screenshot FILE] [--size WxH]\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  bool dataGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "flag " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](int64_t& out, int64_t min) -> bool {
      std::string v;
      if (!value(v)) return false;
      if (!ParseInt(v, out) || out < min) {
        error = "flag " + a + ": '" + v + "' is not a whole number" + (min > 0 ? " of at least " + std::to_string(min) : (min == 0 ? " of 0 or more" : ""));
        return false;
      }
      return true;
    };
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--fresh") {
      c.fresh = true;
    } else if (a == "--bot") {
      c.bot = true;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--data") {
      if (!value(c.dataDir)) return std::nullopt;
      dataGiven = true;
    } else if (a == "--assets") {
      if (!value(c.assetsDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(c.scriptFile)) return std::nullopt;
    } else if (a == "--trace") {
      if (!value(c.traceFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(c.screenshotFile)) return std::nullopt;
    } else if (a == "--seed") {
      int64_t v;
      if (!number(v, 0)) return std::nullopt;
      c.seed = static_cast<uint64_t>(v);
      c.seedGiven = true;
    } else if (a == "--levels") {
      int64_t v;
      if (!number(v, 1)) return std::nullopt;
      c.levels = static_cast<int>(v);
    } else if (a == "--frames") {
      if (!number(c.frames, 1)) return std::nullopt;
    } else if (a == "--size") {
      std::string v;
      if (!value(v)) return std::nullopt;
      const size_t x = v.find('x');
      int64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        error = "flag --size: '" + v + "' is not WIDTHxHEIGHT in pixels (64 to 8192)";
        return std::nullopt;
      }
      c.width = static_cast<int>(w);
      c.height = static_cast<int>(h);
    } else {
      error = "unknown flag " + a;
      return std::nullopt;
    }
  }
  if (dataGiven && c.fresh) {
    error = "flags --data and --fresh cannot be used together";
    return std::nullopt;
  }
  if (!c.screenshotFile.empty() && c.frames < 0) {
    error = "flag --screenshot needs --frames N (the frame to capture)";
    return std::nullopt;
  }
  return c;
}
