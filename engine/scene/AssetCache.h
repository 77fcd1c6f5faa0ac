#pragma once
// The one cache of design data: a kind of asset loaded by name from its folder, built once per scene
// context and shared read-only by everything that asks for it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneSlot.h"

namespace engine {

/// Assets of one kind (animations, animator controllers, level lists, character looks...), each read
/// from `folder/NAME.json` of the asset folder and built by `parse` on the first Get. What it built is
/// shared read-only. A missing, unreadable or bad file is reported once, in one error line naming the
/// kind, the name, the file and what is wrong, and remembered as absent: later look-ups of that name cost
/// a map look-up and log nothing. The cache itself is declared once, at namespace scope, by the library
/// that loads the kind; what it built is kept by the installed scene context (a SceneSlot), so each
/// context reads its files afresh and drops what it built when it goes. Main thread.
template <class T>
class AssetCache {
 public:
  using Ptr = std::shared_ptr<const T>;
  /// Builds the asset `name` from its file's text; null (and `error` set) when the text is bad.
  using Parser = std::function<Ptr(std::string_view name, const std::string& text, std::string* error)>;

  AssetCache(std::string kind, std::string folder, Parser parse)
      : kind_(std::move(kind)), folder_(std::move(folder)), parse_(std::move(parse)) {}

  /// The asset `name`, or null when it cannot be had (reported the first time). O(log n) once built.
  /// Asserts that a scene context is installed.
  Ptr Get(std::string_view name) const {
    auto& entries = entries_.Current();
    if (auto it = entries.find(name); it != entries.end()) return it->second;
    std::string error;
    Ptr built;
    const std::string path = Assets::PathOf(folder_, name);
    std::string text;
    if (path.empty()) {
      error = "unsafe asset name";
    } else if (Assets::ReadText(path, text, &error)) {
      built = parse_(name, text, &error);
      if (!built && error.empty()) error = "cannot be read as " + kind_;
    }
    if (!built) {
      Log::Error(kind_ + " '" + std::string(name) + "' (" + folder_ + "/" + std::string(name) +
                 ".json): " + error);
    }
    entries.emplace(std::string(name), built);
    return built;
  }

  /// How many names the installed scene context has looked up (built or absent).
  size_t size() const { return entries_.Current().size(); }

 private:
  std::string kind_;
  std::string folder_;
  Parser parse_;
  SceneSlot<std::map<std::string, Ptr, std::less<>>> entries_;
};

}  // namespace engine
