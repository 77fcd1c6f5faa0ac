#pragma once
// The level lists, in play order: two alternative sequences of normal levels (short and long) and
// the bonus levels. Design data in assets/levels/NAME.json, each list a list of level template
// names; loaded once per name and shared read-only. A level manager plays its own copy, whose active
// sequence it chooses.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class LevelDesign {
 public:
  using List = std::vector<std::string>;

  List shortLevels;
  List longLevels;
  List bonusLevels;

  /// The design asset `pName` (assets/levels/NAME.json), loaded on first use in the scene context
  /// and shared; null with a logged error when it is missing or malformed.
  static std::shared_ptr<const LevelDesign> Load(std::string_view pName);
  /// A copy of the three lists with an active sequence of its own (empty until UpdateABTestLevels).
  std::shared_ptr<LevelDesign> Copy() const;
  /// Reads a design from its parsed document (the file's step of Load; tools, tests); null and
  /// `pError` set when a list is not a list of names.
  static std::shared_ptr<LevelDesign> FromJson(const nlohmann::json& pDoc, std::string* pError = nullptr);

  /// The active normal level sequence (empty until UpdateABTestLevels ran).
  const std::shared_ptr<List>& levels() const { return _levels; }
  /// Makes a copy of `longLevels` (true) or `shortLevels` (false) the active sequence. The list
  /// active before is emptied in place, so holders of it see it empty.
  void UpdateABTestLevels(bool pABTestValue);

 private:
  std::shared_ptr<List> _levels = std::make_shared<List>();
};
