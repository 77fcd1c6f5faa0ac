/*
 * Turns design files into lists of template names: the cache parses the text, FromJson reads the
 * three lists, and Load shares the result as const. Whoever plays the levels takes a Copy and
 * picks its active sequence there, so the shared design stays unchanged.
 */
#include "game/levels/LevelDesign.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetCache.h"

namespace {
const engine::AssetCache<LevelDesign> kCache(
    "level design", "levels", [](std::string_view, const std::string& pText, std::string* pError) {
      nlohmann::json doc;
      if (!engine::ParseJsonObject(pText, doc, pError, "expected an object"))
        return std::shared_ptr<const LevelDesign>();
      return std::shared_ptr<const LevelDesign>(LevelDesign::FromJson(doc, pError));
    });

// A missing key is accepted and leaves the list empty; one entry that is not a string fails the
// whole read.
bool ReadList(const nlohmann::json& pDoc, const char* pKey, LevelDesign::List& pOut, std::string& pError) {
  auto it = pDoc.find(pKey);
  if (it == pDoc.end()) return true;
  if (!it->is_array()) {
    pError = std::string(pKey) + ": expected a list of level template names";
    return false;
  }
  for (const auto& e : *it) {
    if (!e.is_string()) {
      pError = std::string(pKey) + ": expected a list of level template names";
      return false;
    }
    pOut.push_back(e.get<std::string>());
  }
  return true;
}
}  // namespace

std::shared_ptr<const LevelDesign> LevelDesign::Load(std::string_view pName) {
  return kCache.Get(pName);
}

// The active sequence is not carried over: if two designs shared it, one switching lists would
// empty the other's.
std::shared_ptr<LevelDesign> LevelDesign::Copy() const {
  auto copy = std::make_shared<LevelDesign>();
  copy->shortLevels = shortLevels;
  copy->longLevels = longLevels;
  copy->bonusLevels = bonusLevels;
  return copy;
}

std::shared_ptr<LevelDesign> LevelDesign::FromJson(const nlohmann::json& pDoc, std::string* pError) {
  auto design = std::make_shared<LevelDesign>();
  std::string error;
  if (!pDoc.is_object() || !ReadList(pDoc, "shortLevels", design->shortLevels, error) ||
      !ReadList(pDoc, "longLevels", design->longLevels, error) ||
      !ReadList(pDoc, "bonusLevels", design->bonusLevels, error)) {
    // ReadList sets the error whenever it fails, so an empty one means the document was no object.
    if (pError) *pError = error.empty() ? "expected an object" : error;
    return nullptr;
  }
  return design;
}

void LevelDesign::UpdateABTestLevels(bool pABTestValue) {
  if (_levels) _levels->clear();
  _levels = std::make_shared<List>(pABTestValue ? longLevels : shortLevels);
}
