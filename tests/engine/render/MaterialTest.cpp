/*
 * Checks that a Material takes its properties from its shader and that a MaterialSet copies a
 * shared material on the first write. Get reads a slot without copying, Edit makes a private copy
 * once and returns the same one afterwards, and SetShared goes back to the shared material. Two
 * sets hold the same shared pointer, so a write that leaked through one would show in the other.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MaterialSet.h"

namespace engine {
namespace {

TEST(Material, ShaderDeclaresItsProperties) {
  const Material room("Room");
  EXPECT_TRUE(room.HasProperty("_TopMap", PropertyType::Texture));
  EXPECT_TRUE(room.HasProperty("_SideMap"));
  EXPECT_TRUE(room.HasProperty("_FrontMap"));
  EXPECT_EQ(room.GetColor("_BaseColor"), Color::White());
  const Material lit("Lit");
  EXPECT_FALSE(lit.HasProperty("_TopMap"));
  EXPECT_TRUE(lit.HasProperty("_EmissionColor", PropertyType::Color));
  EXPECT_FALSE(lit.HasProperty("_EmissionColor", PropertyType::Texture));
  // Reading a property the shader does not declare gives a clear colour rather than an error.
  EXPECT_EQ(lit.GetColor("_Missing"), Color::Clear());
}

TEST(Material, UnknownShaderLogsAndFallsBack) {
  LogCapture log;
  const Material m("Glass", "window");
  EXPECT_EQ(m.shader(), "Lit");
  EXPECT_TRUE(log.Contains("unknown shader 'Glass'"));
}

TEST(Material, KeywordsAndVersion) {
  Material m;
  const uint64_t v0 = m.version();
  m.EnableKeyword("_EMISSION");
  // Enabling a keyword twice must leave a single entry in the list.
  m.EnableKeyword("_EMISSION");
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.keywords().size(), 1u);
  EXPECT_GT(m.version(), v0);
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(MaterialSet, FirstWriteCopiesAndSharedStaysUntouched) {
  auto shared = std::make_shared<Material>("Lit", "Wood");
  MaterialSet a, b;
  a.SetShared({shared});
  b.SetShared({shared});
  EXPECT_EQ(a.Get(0), shared.get());
  EXPECT_FALSE(a.HasOwnCopy(0));

  Material& own = a.Edit(0);
  own.SetColor("_BaseColor", Color::Black());
  EXPECT_TRUE(a.HasOwnCopy(0));
  EXPECT_EQ(&a.Edit(0), &own);  // the same copy on later writes
  EXPECT_EQ(a.Get(0), &own);
  EXPECT_EQ(own.name, "Wood (Instance)");
  EXPECT_EQ(shared->GetColor("_BaseColor"), Color::White());
  EXPECT_EQ(b.Get(0)->GetColor("_BaseColor"), Color::White());

  a.SetShared(0, shared);  // assigning a shared material drops the private copy
  EXPECT_FALSE(a.HasOwnCopy(0));
  EXPECT_EQ(a.Get(0)->GetColor("_BaseColor"), Color::White());
}

TEST(MaterialSet, EditingAnEmptySlotMakesADefaultMaterial) {
  MaterialSet s;
  // Setting index 1 on an empty set grows it to two slots, and a null material is allowed in a
  // slot until it is edited.
  s.SetShared(1, nullptr);
  EXPECT_EQ(s.size(), 2u);
  EXPECT_EQ(s.Get(1), nullptr);
  EXPECT_EQ(s.Edit(1).shader(), "Lit");
}

}  // namespace
}  // namespace engine
