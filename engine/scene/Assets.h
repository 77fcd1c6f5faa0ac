#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FileText.h"

namespace engine {

/// Design-time data found by name under one asset folder (default: the game's own `assets/`).
/// JSON documents are parsed once and cached in the installed scene context (a new context reads them
/// afresh). The folder is the process's (where the game is installed, or the `--assets` flag). Main
/// thread only.
class Assets {
 public:
  /// Sets the asset folder (the `--assets` flag). Documents cached from another folder are not
  /// served for this one.
  static void SetRoot(std::string dir);
  static const std::string& Root();
  /// Whether the game's own asset folder was found where an installed or built game keeps it
  /// (beside the executable: BIN/../share/rumpus/assets; the folder RUMPUS_ASSETS names; the source
  /// tree, for an executable of the build tree). `searched` gets the places
  /// looked at, for the error that says where the game looked.
  static bool DefaultFound(std::string* searched = nullptr);
  /// True for names that stay inside the asset folder (no "..", no absolute path, no backslash).
  static bool IsSafeName(std::string_view name);
  /// `ROOT/folder/name.ext`; empty when the name is unsafe.
  static std::string PathOf(std::string_view folder, std::string_view name, std::string_view ext = ".json");
  static bool Exists(std::string_view folder, std::string_view name, std::string_view ext = ".json");
  /// Reads a whole file through the one bounded reader (at most kMaxAssetFileBytes); false, `error`
  /// ("path: cannot be read: why") and `fault` set when it cannot be had. Never throws.
  static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr,
                       ReadFault* fault = nullptr);
  /// Parses `folder/name.json` once per scene context and caches it there (asserts that one is
  /// installed); nullptr and `error` ("folder/name.json: what") on failure.
  static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view folder, std::string_view name,
                                                        std::string* error = nullptr);
  /// Reads and parses `folder/name.json` without caching it, for what is read once by an owner that
  /// keeps what it made of it (the platform services' configuration, read before or after a scene
  /// runs); failures as LoadJson's.
  static std::shared_ptr<const nlohmann::json> ReadJson(std::string_view folder, std::string_view name,
                                                        std::string* error = nullptr);
};

}  // namespace engine
