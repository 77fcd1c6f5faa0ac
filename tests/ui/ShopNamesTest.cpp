// The shops name every kind they sell from the string tables, in the language shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/Strings.h"
#include "game/throwing/ProjectileTypes.h"
#include "ui/ShopCell.h"

namespace {

/// Every kind the two shops show: each throwable kind, and each look the character roster sells.
std::vector<std::string> KindsSold() {
  // The names gathered here are string-table kinds, throwables first and then the looks in roster
  // order.
  std::vector<std::string> out;
  for (std::string_view name : kProjectileTypesNames) out.emplace_back(name);
  std::string error;
  // A roster that cannot be loaded is recorded as a failure and the throwables are still returned.
  // ASSERT is not possible here because the function returns a value.
  const auto roster = engine::Assets::LoadJson("templates/Characters", "CharacterManager", &error);
  EXPECT_TRUE(roster) << error;
  if (!roster) return out;
  for (const auto& component : (*roster)["components"]) {
    // Components without a charactersData list count as an empty one, so the other components of
    // the roster pass through unharmed.
    for (const auto& data : component.value("charactersData", nlohmann::json::array()))
      out.push_back(data.value("characterType", ""));
  }
  return out;
}

}  // namespace

TEST(ShopNames, EveryKindSoldIsNamedInEachLanguageFromItsTable) {
  engine::SceneContext scene;
  const std::vector<std::string> kinds = KindsSold();
  // Guards the loops below, which would pass without checking anything if the list came back
  // empty.
  ASSERT_GT(kinds.size(), 50u) << "the throwables and the looks";
  struct Case {
    const char* language;
    const char* oldPhone;
    const char* extinguisher;
  };
  for (const Case& c : {Case{"en", "Old Phone", "Fire Extinguisher"}, Case{"zh", "老电话", "灭火器"}}) {
    SCOPED_TRACE(c.language);
    // Opened before the strings and anew for each language, so a message from one table cannot
    // count against the other.
    engine::LogCapture log;
    engine::Strings strings(c.language);
    // DisplayName takes only the kind, so the language reaches it through this scope.
    engine::Strings::Scope scope(strings);
    for (const std::string& kind : kinds) {
      EXPECT_TRUE(strings.Has("shop.item." + kind)) << kind << " has no name of its own";
      const std::string shown = ShopCell::DisplayName(kind);
      EXPECT_FALSE(shown.empty()) << kind;
      EXPECT_EQ(shown.find("shop.item."), std::string::npos) << kind;
    }
    EXPECT_EQ(ShopCell::DisplayName("OldPhone"), c.oldPhone);
    EXPECT_EQ(ShopCell::DisplayName("FireExtinquisher"), c.extinguisher) << "the kind's misspelling mended";
    EXPECT_FALSE(log.Contains("shop.item")) << "no name missing from either table";
  }
}
