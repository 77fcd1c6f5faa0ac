#include "engine/scene/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneSlot.h"

namespace engine {

namespace {
struct AssetState {
  std::string root;
  bool found = false;                 // the default folder was found
  std::vector<std::string> searched;  // where the default folder was looked for
};

// The parsed documents of one scene context, by file path (so another folder never serves them).
using Documents = std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>>;
const SceneSlot<Documents> kDocuments;

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// The game's own assets: beside the executable as installed (BIN/../share/rumpus/assets), else the
// folder RUMPUS_ASSETS names, else, for an executable inside the build tree it was built in, the
// source tree's. Whatever was looked at is kept for the error that says none was there.
void LocateDefault(AssetState& s) {
  std::filesystem::path base;
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  auto tryFolder = [&s](const std::filesystem::path& p) {
    s.searched.push_back(p.lexically_normal().string());
    if (!IsFolder(p)) return false;
    s.root = s.searched.back();
    s.found = true;
    return true;
  };
  if (!base.empty() && tryFolder(base / ".." / "share" / "rumpus" / "assets")) return;
  if (const char* env = std::getenv("RUMPUS_ASSETS"); env && *env && tryFolder(env)) return;
#if defined(RUMPUS_SOURCE_DIR) && defined(RUMPUS_BUILD_DIR)
  std::error_code ec;
  const std::string build = std::filesystem::weakly_canonical(RUMPUS_BUILD_DIR, ec).string() + "/";
  if (!base.empty() && !ec && base.string().rfind(build, 0) == 0 &&
      tryFolder(std::filesystem::path(RUMPUS_SOURCE_DIR) / "assets")) {
    return;
  }
#endif
  s.root = "assets";  // nothing found: names resolve against the working folder, and fail there
}

AssetState& S() {
  static AssetState s;
  if (s.root.empty()) LocateDefault(s);
  return s;
}
}  // namespace

bool Assets::DefaultFound(std::string* searched) {
  AssetState& s = S();
  if (searched) {
    searched->clear();
    for (const std::string& p : s.searched) *searched += (searched->empty() ? "" : ", ") + p;
  }
  return s.found;
}

void Assets::SetRoot(std::string dir) {
  S().root = std::move(dir);
}

const std::string& Assets::Root() {
  return S().root;
}

bool Assets::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t slash = name.find('/', start);
    const std::string_view part =
        name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (part == ".." || part == "." || part.empty()) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Assets::PathOf(std::string_view folder, std::string_view name, std::string_view ext) {
  if (!IsSafeName(name)) return {};
  std::string p;
  p.reserve(Root().size() + folder.size() + name.size() + ext.size() + 2);
  p += Root();
  p += '/';
  p += folder;
  p += '/';
  p += name;
  p += ext;
  return p;
}

bool Assets::Exists(std::string_view folder, std::string_view name, std::string_view ext) {
  const std::string p = PathOf(folder, name, ext);
  if (p.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

bool Assets::ReadText(const std::string& path, std::string& out, std::string* error, ReadFault* fault) {
  std::string why;
  if (ReadFileText(path.c_str(), kMaxAssetFileBytes, out, &why, fault)) return true;
  if (error) *error = path + ": " + why;
  return false;
}

namespace {
// Reads and parses the document at `path` (PathOf(folder, name), empty when the name is unsafe).
std::shared_ptr<nlohmann::json> ReadDocument(const std::string& path, std::string_view folder,
                                             std::string_view name, std::string* error) {
  auto key = [&] { return std::string(folder) + "/" + std::string(name); };
  if (path.empty()) {
    if (error) *error = key() + ": not a valid asset name";
    return nullptr;
  }
  std::string text, why;
  ReadFault fault = ReadFault::None;
  if (!ReadFileText(path.c_str(), kMaxAssetFileBytes, text, &why, &fault)) {
    if (error)
      *error = key() + ".json: " + (fault == ReadFault::Missing ? std::string("no such asset") : why);
    return nullptr;
  }
  auto doc = std::make_shared<nlohmann::json>();
  std::string what;
  if (!ParseJson(text, *doc, &what)) {
    if (error) *error = key() + ".json: " + what;
    return nullptr;
  }
  return doc;
}
}  // namespace

std::shared_ptr<const nlohmann::json> Assets::LoadJson(std::string_view folder, std::string_view name,
                                                       std::string* error) {
  std::string path = PathOf(folder, name);
  Documents& cache = kDocuments.Current();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const nlohmann::json> doc = ReadDocument(path, folder, name, error);
  if (doc) cache.emplace(std::move(path), doc);
  return doc;
}

std::shared_ptr<const nlohmann::json> Assets::ReadJson(std::string_view folder, std::string_view name,
                                                       std::string* error) {
  return ReadDocument(PathOf(folder, name), folder, name, error);
}

}  // namespace engine
