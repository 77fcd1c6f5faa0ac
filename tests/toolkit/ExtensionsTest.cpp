// The toolkit's extensions: the cases their callers rely on, as tables.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/World.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContext.h"
#include "toolkit/Extensions/ListX.h"
#include "toolkit/Extensions/MathX.h"
#include "toolkit/Extensions/SceneX.h"
#include "toolkit/Extensions/StringX.h"

namespace {

using namespace BrellowTools;

// Checks the list, text, number, vector, time and scene helpers by calling them with fixed inputs
// and comparing results, with no engine loop running. The list and text cases need no setup, while
// the math and scene cases first create the contexts that hold the clock and the world. Edge cases
// sit beside the ordinary ones: empty lists, clamped ranges, wrapped layers and mismatched
// component types.
TEST(ListX, RandomPicksShufflesAndTheShuffleBag) {
  std::vector<int> empty;
  // Each lambda has its own type; the unary plus turns them into plain function pointers so one
  // braced list can hold all three.
  for (auto pick : {+[](std::vector<int>& l) { ListX::RandomItem(l); },
                    +[](std::vector<int>& l) { ListX::RandomIndex(l, 3); },
                    +[](std::vector<int>& l) { ListX::ShuffleRandomItem(l, 0); }}) {
    try {
      pick(empty);
      ADD_FAILURE() << "no error on an empty list";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Can't get a random item from an empty list !");
    }
  }
  EXPECT_THROW(ListX::FirstItem(empty), std::out_of_range);
  EXPECT_THROW(ListX::LastItem(empty), std::out_of_range);
  // Lists of zero and one item have only one order, so both the seeded and the unseeded shuffle
  // must leave them unchanged.
  for (std::vector<int> small : {std::vector<int>{}, std::vector<int>{7}}) {
    const auto before = small;
    ListX::Shuffle(small, 5);
    ListX::Shuffle(small);
    EXPECT_EQ(small, before);
  }
  const std::vector<int> three{1, 2, 3};
  // Every run of three consecutive numbers forms one bag and must return each item once, whatever
  // the order: bag 1 uses 3, 4 and 5.
  for (int bag = 0; bag < 4; ++bag) {
    std::set<int> seen;
    for (int s = 3 * bag; s < 3 * bag + 3; ++s) seen.insert(ListX::ShuffleRandomItem(three, s));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << "bag " << bag;
  }
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  ListX::Shuffle(a, 42);
  ListX::Shuffle(b, 42);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ListX::RandomIndex(a, 9), ListX::RandomIndex(a, 9));
  std::vector<int> l{1, 2};
  // The added list repeats 3, so each item has to be checked against the list as it grows, not as
  // it was at the start.
  ListX::AddIfNotContains(l, std::vector<int>{2, 3, 3, 4});
  EXPECT_EQ(l, (std::vector<int>{1, 2, 3, 4}));
  ListX::RemoveIfContains(l, std::vector<int>{1, 9, 4});
  EXPECT_EQ(l, (std::vector<int>{2, 3}));
}

TEST(StringX, NumbersAsText) {
  // Extra digits are cut, not rounded: 12345 gives 12.34K and 9999999 gives 9.99M. Below a
  // thousand the decimal mark is a comma, above it a point.
  struct Case {
    const char* in;
    const char* out;
  } formats[] = {{"999", "999"},      {"12.5", "12,5"},     {"1000", "1K"}, {"1050", "1.05K"},
                 {"12345", "12.34K"}, {"9999999", "9.99M"}, {"", "0"},      {"1000000000000", "1T"}};
  for (const Case& c : formats) EXPECT_EQ(StringX::Format(c.in), c.out) << c.in;
  // The suffixes repeat every five steps with one more Q: 6 is K plus Q, and 11 is K plus two Qs.
  struct Suffix {
    int n;
    const char* s;
  } suffixes[] = {{1, "K"}, {4, "T"}, {5, "Q"}, {6, "KQ"}, {7, "MQ"}, {10, "QQ"}, {11, "KQQ"}};
  for (const Suffix& c : suffixes) EXPECT_EQ(StringX::GetSuffix(c.n), c.s) << c.n;
  EXPECT_EQ(StringX::SeparateThousands(9999999, ","), "9,999,999");
  EXPECT_EQ(StringX::SeparateThousands(12345, " "), "12 345");
  EXPECT_EQ(StringX::SeparateThousands(999, ","), "999");
  EXPECT_EQ(StringX::SeparateThousands(123456, "."), ".123.456") << "other separators stay in front";
  EXPECT_EQ(StringX::ToStringFormated(0), "0");
  EXPECT_EQ(StringX::ToStringFormated(0.5f), "0,5") << "the pattern writes .5, the integer part is then 0";
  EXPECT_EQ(StringX::ToStringFormated(1234.567), "1.23K");
  EXPECT_EQ(StringX::ToStringFormated(12.5f), "12,5");
}

TEST(MathX, ArithmeticVectorsRotationsAndMasks) {
  engine::SceneContext context;  // the clock of the time helpers
  int r = 0;
  // Division truncates toward zero and the remainder keeps the dividend's sign: -3 * 2 + -1 = -7.
  EXPECT_EQ(MathX::EuclidianDivision(-7, 2, r), -3);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(MathX::PGCD(12, 18), 6);
  EXPECT_EQ(MathX::PGCD(7, 7), 7);
  EXPECT_FLOAT_EQ(MathX::Remap(15, 10, 20, 0, 100), 50);
  // An input beyond the source range is clamped to the target's end, not extrapolated to 200.
  EXPECT_FLOAT_EQ(MathX::Remap(30, 10, 20, 0, 100), 100);
  EXPECT_TRUE(MathX::Inside(1, 1, 2));
  // Layer numbers wrap at 32, so 33 tests bit 1, which is set, and 32 tests bit 0, which is clear.
  EXPECT_TRUE(LayerMaskX::Contains(0b10, 33));
  EXPECT_FALSE(LayerMaskX::Contains(0b10, 32));
  // The suffix names the axes that receive x and then y: for ZX, 1 goes to Z and 2 goes to X.
  EXPECT_EQ(VectorX::ToVector3ZX({1, 2}), engine::Vec3(2, 0, 1));
  EXPECT_EQ(VectorX::ToVector3YZ({1, 2}), engine::Vec3(0, 1, 2));
  EXPECT_EQ(VectorX::ToVector3ZY({1, 2}), engine::Vec3(0, 2, 1));
  EXPECT_FLOAT_EQ(VectorX::Lerp({2, 4}, 2), 4);
  // The angle is 5 degrees, and the tolerance's sign is ignored.
  EXPECT_TRUE(QuaternionX::IsEqualTo(engine::Euler(0, 10, 0), engine::Euler(0, 15, 0), -5.01f));
  EXPECT_FALSE(QuaternionX::IsEqualTo(engine::Euler(0, 10, 0), engine::Euler(0, 15, 0), 4.9f));
  EXPECT_TRUE(QuaternionX::IsEqualTo(engine::Euler(0, 350, 0), engine::Euler(0, -10, 0), 0));
  engine::Time::Current().time = 10;
  // The end moment itself counts as up: 8 + 2 equals the clock's 10, while 8.5 + 2 is still ahead.
  EXPECT_TRUE(TimeX::IsTimeUp(8, 2));
  EXPECT_FALSE(TimeX::IsTimeUp(8.5f, 2));
  EXPECT_FLOAT_EQ(TimeX::TimeProgression(9, 4), 0.25f);
}

TEST(SceneX, FieldCopiesAndChildren) {
  engine::UiContext ui;
  engine::SceneContext scene;
  engine::World& world = scene.world();
  engine::RegisterUi();
  engine::SceneObject* a = world.CreateObject("A");
  engine::SceneObject* b = world.CreateObject("B");
  auto* text = a->AddComponent<engine::Text>();
  text->text = "copied";
  text->fontSize = 77;
  auto* copy = SceneObjectX::CopyComponent(*b, *text);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text, "copied");
  EXPECT_EQ(copy->fontSize, 77);
  EXPECT_EQ(ComponentX::CopyFieldsOf<engine::Text>(*copy, *a->AddComponent<engine::RectNode>()), nullptr)
      << "types differ";
  // B already holds the copied Text, so that one is returned and no second is added.
  EXPECT_EQ(SceneObjectX::GetOrAddComponent<engine::Text>(*b), copy);
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* c = world.CreateObject("C" + std::to_string(i), &a->node());
    if (i != 1) c->AddComponent<engine::Text>();
  }
  EXPECT_EQ(SceneNodeX::GetOnlyChildren(a->node()).size(), 3u);
  // A has a Text of its own, yet only C0 and C2 count: the parent is left out.
  EXPECT_EQ(SceneNodeX::GetOnlyChildrenOfType<engine::Text>(a->node()).size(), 2u);
  SceneObjectX::SetLayer(*a, 5, true);
  EXPECT_EQ(a->node().children()[2]->object().layer(), 5);
  world.Clear();
}

}  // namespace
