/*
 * Builds each registered asset from its JSON document and hands it to its type's static instance.
 */
#include "toolkit/SingletonDataAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace BrellowTools {

std::vector<SingletonDataAssetBase::Entry>& SingletonDataAssetBase::Registry() {
  static std::vector<Entry> entries;
  return entries;
}

void SingletonDataAssetBase::LoadAll() {
  for (const Entry& e : Registry()) {
    // Dropping the old instance first means a missing or bad file leaves none, rather than one
    // from an earlier load.
    e.forget();
    if (!engine::Assets::Exists("config", e.filename)) continue;
    std::string error;
    auto doc = engine::Assets::ReadJson("config", e.filename, &error);
    std::unique_ptr<SingletonDataAssetBase> asset = e.make();
    // A null document short-circuits before it is dereferenced; on failure the unique_ptr frees
    // the partly read asset.
    if (!doc || !asset->Read(*doc, &error)) {
      engine::Log::Error("data asset '" + e.filename + "': " + error);
      continue;
    }
    // Initialize takes ownership through the type's static instance.
    asset.release()->Initialize();
  }
}

void SingletonDataAssetBase::UnloadAll() {
  for (const Entry& e : Registry()) e.forget();
}

}  // namespace BrellowTools
