#include "game/levels/LevelDesign.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace {
std::map<std::string, std::shared_ptr<LevelDesign>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<LevelDesign>, std::less<>> cache;
  return cache;
}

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

std::shared_ptr<LevelDesign> LevelDesign::Load(std::string_view pName) {
  auto& cache = Cache();
  if (auto it = cache.find(pName); it != cache.end()) return it->second;
  std::string error;
  auto doc = engine::Assets::LoadJson("levels", pName, &error);
  if (!doc) {
    engine::Log::Error("level design '" + std::string(pName) + "': " + error);
    return nullptr;
  }
  auto design = FromJson(*doc, &error);
  if (!design) {
    engine::Log::Error("level design '" + std::string(pName) + "': " + error);
    return nullptr;
  }
  cache.emplace(std::string(pName), design);
  return design;
}

std::shared_ptr<LevelDesign> LevelDesign::FromJson(const nlohmann::json& pDoc, std::string* pError) {
  auto design = std::make_shared<LevelDesign>();
  std::string error;
  if (!pDoc.is_object() || !ReadList(pDoc, "shortLevels", design->shortLevels, error) ||
      !ReadList(pDoc, "longLevels", design->longLevels, error) ||
      !ReadList(pDoc, "bonusLevels", design->bonusLevels, error)) {
    if (pError) *pError = error.empty() ? "expected an object" : error;
    return nullptr;
  }
  return design;
}

void LevelDesign::ClearCache() { Cache().clear(); }

void LevelDesign::UpdateABTestLevels(bool pABTestValue) {
  if (_levels) _levels->clear();
  _levels = std::make_shared<List>(pABTestValue ? longLevels : shortLevels);
}
