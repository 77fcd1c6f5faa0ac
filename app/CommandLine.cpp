/*
 * Turns the program's arguments into a CommandLine and builds the help, usage and version texts.
 * One table of flags serves both the help text and the parser, which looks each argument up there
 * and then picks the branch that reads it by name. Parsing has three stages: a scan for help and
 * version that can end it at once, a left-to-right pass that reads flags with their values, and a
 * check of flags that clash or need one another. A failure sets the error string and returns
 * nullopt, so a partly filled result never gets out.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/ui/Strings.h"

#ifndef RUMPUS_VERSION
#error "RUMPUS_VERSION must be defined by the build (the project's version)"
#endif

namespace {

/// Every flag, in the order --help lists them. `value` is empty for a switch.
struct Flag {
  const char* name;
  // Shown in the help and in error messages. A leading "[" marks the value as optional, and the
  // parser tests for it.
  const char* value;
  const char* help;
};
// A row makes a flag known, but reading it takes a branch in ParseCommandLine as well. Without
// one, a switch would be accepted and do nothing, and a value after a space would be rejected as
// an unexpected argument. --help and --version have no branch because the first scan returns
// before the main pass.
constexpr Flag kFlags[] = {
    {"--headless", "",
     "no window, no sound device; every frame is exactly 1/60 s, so a seeded run repeats exactly"},
    {"--data", "DIR",
     "folder of the save file save.db (default $XDG_DATA_HOME/rumpus, else ~/.local/share/rumpus)"},
    {"--fresh", "", "a store that lives only for this run: nothing is read, nothing is kept"},
    {"--assets", "DIR", "another asset folder (a modified copy of assets/)"},
    {"--seed", "N", "seeds the one shared random source (default 1)"},
    {"--script", "FILE", "replays a JSON script of input steps"},
    {"--bot", "", "the game plays by itself: starts, aims at intact props, resets after each level"},
    {"--levels", "N", "with --bot: the run ends after N completed levels (default 1)"},
    {"--frames", "N", "the run ends after N frames"},
    {"--debug", "",
     "the debug panel over the game (a hidden button at the top left) and the game's debug log"},
    {"--trace", "FILE", "writes one JSON line per observable fact"},
    {"--ads", "FILE", "another ad network profile (default: assets/config/AdNetworks.json)"},
    {"--remote", "FILE", "remote configuration values (default: remote-config.json in the data folder)"},
    {"--record", "FILE",
     "in a window: writes the session's input, frame by frame, as a script that --script replays"},
    {"--screenshot", "FILE",
     "with --frames N, in a window: a PNG of frame N (of the last frame if the run ends first)"},
    {"--lang", "CODE",
     "the language of the texts, a table of assets/strings/ (en, zh; default: the system's, else en)"},
    {"--size", "WxH", "window size in points, 64 to 8192 each (default 540x1170)"},
    {"--gl", "API",
     "the window's GL: desktop (OpenGL 3.3 core, default) or es (OpenGL ES 3.0); also RUMPUS_GL"},
    {"--msaa", "N",
     "multisampling: N samples (0: none, up to 16); default 4 on a graphics card, none on a software "
     "rasterizer"},
    {"--check-assets", "[DIR]",
     "checks every asset file of DIR (default: the game's assets); exit 1 on any error"},
    {"--version", "", "prints the version and exits"},
    {"--help", "", "prints this help and exits"},
};

// Matches the whole name, dashes included, so abbreviations are not found. The pointer goes into
// the constant table and stays valid; null means the flag is not listed.
const Flag* FindFlag(const std::string& name) {
  for (const Flag& f : kFlags) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// The number must fill the whole string: "12x" stops at the x and fails, and so do "+5", " 5" and
// a value too large for 64 bits. "-5" does parse, so callers check the range. `out` may already be
// written when this fails ("12x" leaves 12), so use it only on true.
bool ParseInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Only the double dash counts. "-5" is therefore taken as a value, and "--seed -5" is reported as
// a bad number, not as a missing value.
bool IsFlag(const std::string& s) {
  return s.rfind("--", 0) == 0;
}

// The GL API named by --gl or RUMPUS_GL.
bool ParseGl(const std::string& v, bool& gles) {
  // Checked before the assignment, so a bad name leaves `gles` as it was.
  if (v != "desktop" && v != "es") return false;
  gles = v == "es";
  return true;
}

}  // namespace

std::string SynopsisText() {
  return "usage: rumpus [--headless] [--data DIR | --fresh] [--assets DIR] [--seed N] [--script FILE]\n"
         "              [--bot [--levels N]] [--frames N] [--trace FILE] [--screenshot FILE] [--size WxH] "
         "[--debug]\n"
         "              [--ads FILE] [--remote FILE] [--gl desktop|es] [--msaa N] [--lang CODE] [--record "
         "FILE]\n"
         "       rumpus --check-assets [DIR] | --version | --help\n";
}

std::string UsageText() {
  auto left = [](const Flag& f) {
    return std::string("  ") + f.name + (*f.value ? std::string(" ") + f.value : "");
  };
  // The widest left column plus a gap of two spaces. "  --check-assets [DIR]" has 22 characters,
  // so every help text starts after 24.
  size_t width = 0;
  for (const Flag& f : kFlags) width = std::max(width, left(f).size() + 2);
  std::string text = SynopsisText() + "\n";
  for (const Flag& f : kFlags) {
    std::string line = left(f);
    line.resize(width, ' ');
    text += line + f.help + "\n";
  }
  text +=
      "\nexit codes: 0 done, 1 the run failed (start-up, content, script step, screenshot) or assets have\n"
      "errors, 2 a bad flag or script, 3 the save is in use by another running game, 130/143 stopped by "
      "SIGINT/SIGTERM (trace and store closed first)\n";
  return text;
}

std::string VersionText() {
  return std::string("rumpus ") + RUMPUS_VERSION;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") c.help = true;
    if (a == "--version") c.version = true;
  }
  // Returned before any flag is checked, so "--bogus --help" still gives the help. The other
  // options keep their defaults.
  if (c.help || c.version) return c;

  // Names without their "=value" part, so "--seed 1 --seed=2" counts as a repeat. The checks after
  // the loop use the set too.
  std::set<std::string> given;
  // Kept apart from assetsDir until the end, so that a folder given both here and with --assets
  // can be noticed.
  std::string checkDir;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    // "--flag=value" is the same as "--flag value".
    std::optional<std::string> inlineValue;
    // Cuts at the first '=', so "--data=a=b" gives the value "a=b". "--data=" gives an inline
    // value that is present but empty, which is reported as empty instead of taking the next
    // argument.
    if (const size_t eq = a.find('='); IsFlag(a) && eq != std::string::npos) {
      inlineValue = a.substr(eq + 1);
      a.resize(eq);
    }
    const Flag* flag = FindFlag(a);
    if (!flag) {
      error = IsFlag(a) || a.rfind('-', 0) == 0 ? "unknown flag " + a
                                                : "unexpected argument '" + a + "' (flags start with --)";
      return std::nullopt;
    }
    if (!given.insert(a).second) {
      error = "flag " + a + " is given twice";
      return std::nullopt;
    }
    const bool optionalValue = std::string_view(flag->value).starts_with("[");
    // Only the inline form can be caught here. In "--bot 3" the 3 is rejected on the next turn as
    // an unexpected argument.
    if (!*flag->value && inlineValue) {
      error = "flag " + a + " takes no value";
      return std::nullopt;
    }
    // The value of a flag that takes one: inline, else the next argument unless it is a flag.
    auto value = [&](std::string& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size() && !IsFlag(args[i + 1])) {
        // Moves the loop's own index, so the value is not read again as an argument. A value that
        // starts with "--" has to be given inline.
        out = args[++i];
      } else {
        error = "flag " + a + " needs a value (" + flag->value + ")";
        return false;
      }
      // An empty string in CommandLine means the option was not given, so an empty value must not
      // be stored.
      if (out.empty()) {
        error = "flag " + a + ": the value is empty (expected " + flag->value + ")";
        return false;
      }
      return true;
    };
    auto number = [&](int64_t& out, int64_t min) -> bool {
      std::string v;
      if (!value(v)) return false;
      // `min` also words the message: 1 gives "of at least 1", 0 gives "of 0 or more".
      if (!ParseInt(v, out) || out < min) {
        error = "flag " + a + ": '" + v + "' is not a whole number" +
                (min > 0 ? " of at least " + std::to_string(min) : (min == 0 ? " of 0 or more" : ""));
        return false;
      }
      return true;
    };
    auto folder = [&](std::string& out, bool mustExist) -> bool {
      if (!value(out)) return false;
      // With an error code these calls report trouble through their result and do not throw. A
      // path that does not exist passes unless `mustExist` is set; an existing file is refused
      // either way.
      std::error_code ec;
      const bool exists = std::filesystem::exists(out, ec);
      if ((mustExist && !exists) || (exists && !std::filesystem::is_directory(out, ec))) {
        error = "flag " + a + ": '" + out + "' is not a folder";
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
    } else if (a == "--debug") {
      c.debug = true;
    } else if (a == "--data") {
      if (!folder(c.dataDir, false)) return std::nullopt;
    } else if (a == "--assets") {
      if (!folder(c.assetsDir, true)) return std::nullopt;
    } else if (a == "--check-assets") {
      c.checkAssets = true;
      // Looks ahead with the same test as `value`, because calling that without a value would be
      // an error. With none, checkDir stays empty.
      const bool hasValue = inlineValue || (i + 1 < args.size() && !IsFlag(args[i + 1]));
      if (optionalValue && hasValue && !folder(checkDir, true)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(c.scriptFile)) return std::nullopt;
    } else if (a == "--trace") {
      if (!value(c.traceFile)) return std::nullopt;
    } else if (a == "--ads") {
      if (!value(c.adsFile)) return std::nullopt;
    } else if (a == "--remote") {
      if (!value(c.remoteFile)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(c.recordFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(c.screenshotFile)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(c.language)) return std::nullopt;
      // The code names a file of the asset folder: letters only.
      if (!engine::Strings::IsLanguageCode(c.language)) {
        error = "flag --lang: '" + c.language + "' is not a language code (2 to 8 letters, such as en or zh)";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      int64_t v;
      if (!number(v, 0)) return std::nullopt;
      // The minimum of 0 rules out negative numbers, which the cast would turn into huge seeds.
      c.seed = static_cast<uint64_t>(v);
      c.seedGiven = true;
    } else if (a == "--levels") {
      int64_t v;
      if (!number(v, 1)) return std::nullopt;
      // Tested while still 64 bits wide, since narrowing to int first would lose the excess.
      if (v > INT32_MAX) {
        error = "flag --levels: '" + std::to_string(v) + "' is too large";
        return std::nullopt;
      }
      c.levels = static_cast<int>(v);
    } else if (a == "--frames") {
      // At least 1, so that the default of -1 keeps meaning that no count was given.
      if (!number(c.frames, 1)) return std::nullopt;
    } else if (a == "--gl") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (!ParseGl(v, c.gles)) {
        error = "flag --gl: '" + v + "' is not desktop or es";
        return std::nullopt;
      }
    } else if (a == "--msaa") {
      int64_t v;
      if (!number(v, 0)) return std::nullopt;
      if (v > 16) {
        error = "flag --msaa: '" + std::to_string(v) + "' samples is more than 16";
        return std::nullopt;
      }
      c.msaa = static_cast<int>(v);
    } else if (a == "--size") {
      std::string v;
      if (!value(v)) return std::nullopt;
      // Splits at the first x: "800x600" gives 800 and 600. "800x" fails on the empty height and
      // "800x600x2" on "600x2".
      const size_t x = v.find('x');
      int64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        error = "flag --size: '" + v + "' is not WIDTHxHEIGHT in pixels (64 to 8192)";
        return std::nullopt;
      }
      c.width = static_cast<int>(w);
      c.height = static_cast<int>(h);
      c.sizeGiven = true;
    }
  }

  // Flags that contradict each other, or that mean nothing without another.
  auto has = [&](const char* name) { return given.count(name) > 0; };
  if (c.checkAssets) {
    for (const std::string& g : given) {
      // The set is sorted, so the flag named is the first by name, not by position: "--bot" and
      // "--ads" together report --ads.
      if (g != "--check-assets" && g != "--assets") {
        error = "flag --check-assets checks the assets and runs nothing: it cannot be used with " + g;
        return std::nullopt;
      }
    }
    if (!checkDir.empty() && has("--assets")) {
      error = "flag --check-assets: give the folder once, after --check-assets or with --assets";
      return std::nullopt;
    }
    if (!checkDir.empty()) c.assetsDir = checkDir;
    // Leaves before RUMPUS_GL is read, so a bad value there does not stop an asset check.
    return c;
  }
  if (has("--data") && c.fresh) {
    error = "flags --data and --fresh cannot be used together";
    return std::nullopt;
  }
  // Asks whether the flag was given, because the level count is 1 by default and "--levels 1"
  // would look the same.
  if (has("--levels") && !c.bot) {
    error = "flag --levels needs --bot (it counts the levels the bot plays)";
    return std::nullopt;
  }
  if (!c.screenshotFile.empty() && c.frames < 0) {
    error = "flag --screenshot needs --frames N (the frame to capture)";
    return std::nullopt;
  }
  if (!c.recordFile.empty() && c.headless) {
    error = "flag --record records a window session: it cannot be used with --headless";
    return std::nullopt;
  }
  // "--gl desktop" leaves `gles` at its default, so only the set of given flags shows that it was
  // used.
  if (has("--gl") && c.headless) {
    error = "flag --gl chooses the window's GL: it cannot be used with --headless";
    return std::nullopt;
  }
  if (has("--msaa") && c.headless) {
    error = "flag --msaa sets the window's multisampling: it cannot be used with --headless";
    return std::nullopt;
  }
  // ParseGl stores the choice as part of this condition, and the body runs only when it refuses
  // the name. An empty variable counts as unset, and with --gl the variable is not looked at.
  if (const char* env = std::getenv("RUMPUS_GL");
      !has("--gl") && env != nullptr && *env != 0 && !ParseGl(env, c.gles)) {
    error = std::string("RUMPUS_GL: '") + env + "' is not desktop or es";
    return std::nullopt;
  }
  if (!c.screenshotFile.empty() && c.headless) {
    error = "flag --screenshot needs a window: it cannot be used with --headless";
    return std::nullopt;
  }
  return c;
}
