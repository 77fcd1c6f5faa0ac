/*
 * Exercises the path from JSON text to live objects and back: loading scenes and templates,
 * cloning, dumping, checking without loading, and unloading. The same rules are tested from
 * several sides: references point inside the copy they belong to, errors name the file, object and
 * field, a failed load leaves no objects, and nesting is bounded. Fixture templates come from the
 * asset root that SetUp sets before each test; the tests on nesting write their own text or files.
 * Lifecycle order is read from the shared journal, which has to be cleared first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Serialize.h"
#include "tests/engine/storage/TempDir.h"

using namespace engine;
using namespace scenetest;

namespace {
struct IOFixture : ::testing::Test {
  SceneContext scene;
  // Declared after the context because members are initialised in order of declaration and this
  // one refers into it.
  World& world = scene.world();
  void SetUp() override {
    RegisterTestComponents();
    Assets::SetRoot(std::string(RUMPUS_FIXTURES) + "/assets");
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override { Log::SetConsoleEnabled(true); }
};
}  // namespace

TEST_F(IOFixture, TemplateFieldsLoadAndCloneRemapsInsideReferences) {
  SceneObject* outside = world.CreateObject("Outside");
  SceneObject* a = world.Instantiate("Pair");
  ASSERT_NE(a, nullptr);
  auto* l = a->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->mood, Mood::Angry);
  EXPECT_FLOAT_EQ(l->stats.hp, 4.5f);
  EXPECT_EQ(l->stats.marks, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(l->history.size(), 2u);
  EXPECT_FLOAT_EQ(l->history[1].hp, 2.0f);
  EXPECT_NEAR(EulerAngles(l->turn).y, 90.0f, 1e-3f);
  EXPECT_NEAR(l->tint.g, 128.0f / 255.0f, 1e-4f);
  EXPECT_TRUE(l->flag);
  EXPECT_EQ(l->count, 7);
  // The template's reference resolves to the child of this very instance, not to a shared
  // original.
  EXPECT_EQ(l->target.Get(), &a->node().Find("Right")->object());
  EXPECT_EQ(l->recorder.Get(), a->node().Find("Left")->object().GetComponent<Recorder>());
  ASSERT_EQ(l->list.size(), 2u);
  EXPECT_EQ(l->list[1].Get(), a);
  EXPECT_FALSE(a->node().Find("Right")->object().activeSelf());

  // A clone of the live copy points into itself; a reference to outside stays.
  l->list.push_back(outside);
  // Copies the live state, so the list has three entries. Entry 1 pointed to the root of the first
  // copy and must now point to the new root; entry 2 lies outside the copied tree and stays as it
  // is.
  SceneObject* b = world.Instantiate(*a);
  auto* lb = b->GetComponent<Linker>();
  EXPECT_EQ(lb->target.Get(), &b->node().Find("Right")->object());
  EXPECT_EQ(lb->recorder.Get(), b->node().Find("Left")->object().GetComponent<Recorder>());
  EXPECT_EQ(lb->list[1].Get(), b);
  EXPECT_EQ(lb->list[2].Get(), outside);
  EXPECT_EQ(lb->mood, Mood::Angry);
  EXPECT_EQ(lb->history.size(), 2u);
  EXPECT_EQ(b->node().Find("Left")->object().GetComponent<Recorder>()->tag, "left");
}

TEST_F(IOFixture, NestedTemplatesAndDumpRoundTrip) {
  SceneObject* n = world.Instantiate("Nest");
  ASSERT_NE(n, nullptr);
  Node* inner = n->node().Find("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_FLOAT_EQ(inner->localPosition().x, 5.0f);
  auto* l = inner->object().GetComponent<Linker>();
  EXPECT_EQ(l->target.Get(), &inner->Find("Right")->object());
  // References are written as paths below the dumped object, without its own name: Inner/Right,
  // not Nest/Inner/Right. Enums are written by name.
  const nlohmann::json dump = DumpObject(*n);
  const auto& comp = dump["children"][0]["components"][0];
  EXPECT_EQ(comp["type"], "Linker");
  EXPECT_EQ(comp["target"], "Inner/Right");
  EXPECT_EQ(comp["mood"], "Angry");
  EXPECT_EQ(comp["list"][1], "Inner");
}

TEST_F(IOFixture, SeveralComponentsOfOneTypeStayApartAndInstancesRestateThemInOrder) {
  // Entries of an instance are matched to the template's components by type and order: the first
  // Linker changes the one from Pair, and the second finds no partner and is added.
  const char* text = R"({"objects": [
      {"name": "Walls", "components": [{"type": "Recorder", "tag": "a"}, {"type": "Recorder", "tag": "b"}]},
      {"template": "Pair", "name": "P", "children": [],
       "components": [{"type": "Linker", "count": 9}, {"type": "Linker", "count": 10}]}]})";
  std::string error;
  ASSERT_NE(world.LoadSceneFromText("Many", text, true, &error), nullptr) << error;
  std::vector<Recorder*> recorders;
  world.FindPath("Walls")->GetComponents(recorders);
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[0]->tag, "a");
  EXPECT_EQ(recorders[1]->tag, "b");
  std::vector<Linker*> linkers;
  world.FindPath("P")->GetComponents(linkers);
  ASSERT_EQ(linkers.size(), 2u);
  EXPECT_EQ(linkers[0]->count, 9);           // the template's own, restated
  EXPECT_EQ(linkers[0]->mood, Mood::Angry);  // other fields kept from the template
  EXPECT_EQ(linkers[1]->count, 10);          // a second one, added
}

namespace {
// Unloads a scene of its own when it goes (a screen layout that takes its layout scene with it).
class SceneOwner : public engine::Component {
 public:
  std::string owned;
  // Runs while the world is in the middle of removing objects, so the unload it asks for must not
  // take objects out from under that loop.
  void OnDestroy() override { engine::World::Current().UnloadScene(owned); }
};
}  // namespace

TEST_F(IOFixture, AScenesUnloadedFromADestroyHandlerGoOnlyOnceTheRemovalIsOver) {
  ASSERT_NE(world.LoadSceneFromText("Main", R"({"objects": [{"name": "Owner"}]})", false), nullptr);
  ASSERT_NE(world.LoadSceneFromText(
                "Screens", R"({"objects": [{"name": "Hud", "children": [{"name": "Gauge"}]}]})", true),
            nullptr);
  // The owner sits in Main and the objects to go sit in Screens, so they can vanish only through
  // the handler's unload.
  world.FindPath("Owner")->AddComponent<SceneOwner>()->owned = "Screens";
  world.Destroy(world.FindPath("Owner"));
  world.RemoveDestroyed();  // the handler unloads "Screens" in the middle of the removal
  // The unload is put off, but not beyond the call: when RemoveDestroyed returns, the scene and
  // its nested child are both gone.
  EXPECT_EQ(world.FindScene("Screens"), nullptr);
  EXPECT_EQ(world.FindObject("Gauge"), nullptr);
  // The same from the end of a run, where every object goes at once.
  ASSERT_NE(world.LoadSceneFromText("Screens", R"({"objects": [{"name": "Hud"}]})", true), nullptr);
  world.CreateObject("Owner2")->AddComponent<SceneOwner>()->owned = "Screens";
  world.Clear();
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(IOFixture, BadFilesNameTheFileObjectAndFieldAndLeaveNothingBehind) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
       "X: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "count": "seven"}]}]})",
       "X:Linker.count: expected an integer, found a string"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "colour": 1}]}]})",
       "unknown field 'colour'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "mood": "Happy"}]}]})",
       "X:Linker.mood: unknown enum name 'Happy' (expected one of Calm, Angry, Sleepy)"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "target": "X/Missing"}]}]})",
       "X:Linker.target: dangling reference 'X/Missing'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "recorder": "X"}]}]})",
       "does not name a component"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "stats": {"hp": "lots"}}]}]})",
       "X:Linker.stats.hp: expected a number"},
      {R"({"objects": [{"name": "X", "children": [{"template": "CycleA"}]}]})", "a cycle of templates"},
      {R"({"objects": [{"name": "X", "children": [{"template": "../../etc/passwd"}]}]})",
       "not a valid asset name"},
      {R"({"objects": [{"name": "X", "position": [1, 2]}]})", "X.position: expected [x, y, z]"},
      {R"({"objects": [ {"name": )", "malformed JSON"},
      {R"({"objects": [{"name": "X", "position": [0, 1e400, 0]}]})",
       "malformed JSON: number overflow parsing '1e400'"},
      {R"({"objects": [{"name": "X", "children": [{"template": "Overflow"}]}]})",
       "X/[0]: template 'Overflow': templates/Overflow.json: malformed JSON: number overflow"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "count": 1e10}]}]})",
       "X:Linker.count: expected a 32-bit integer, found 10000000000.0"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "count": -1e300}]}]})",
       "X:Linker.count: expected a 32-bit integer"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "count": 2.5}]}]})",
       "X:Linker.count: expected a 32-bit integer, found 2.5"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "count": 18446744073709551615}]}]})",
       "X:Linker.count: integer out of 32-bit range"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "mood": 4294967297}]}]})",
       "X:Linker.mood: expected an enum name"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "stats": {"hp": 1e39}}]}]})",
       "X:Linker.stats.hp: number 1e+39 is out of a float's range"},
      {R"({"objects": [{"name": "X", "layer": 4294967297}]})", "X.layer: unknown layer 4294967297"},
      {R"({"objects": [{"name": "X", "scale": 1e39}]})", "X.scale: expected a number or [x, y, z]"},
  };
  // The large numbers above are chosen for their limits. 4294967297 is 2^32 + 1 and would become 1
  // if cut to 32 bits; 18446744073709551615 is the largest unsigned 64-bit value; 1e39 fits a
  // double but not a float; 1e400 does not even fit a double.
  for (const auto& c : cases) {
    std::string error;
    // Taken before each load, so objects built ahead of the error and left over would show as a
    // difference.
    const size_t before = world.objectCount();
    Scene* s = world.LoadSceneFromText("Bad", c.text, true, &error);
    EXPECT_EQ(s, nullptr) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
    EXPECT_EQ(world.objectCount(), before) << c.text;
    // Checking a file finds what loading it finds.
    std::string checked;
    // The path is the one a scene named Bad gets when loaded, which lets the two messages be
    // compared whole.
    EXPECT_FALSE(world.CheckSceneText(c.text, "scenes/Bad.json", &checked)) << c.text;
    EXPECT_EQ(checked, error);
    EXPECT_EQ(world.objectCount(), before) << c.text;
  }
  // Past eight errors the rest are counted, unless every line is asked for.
  std::string many = R"({"objects": [)";
  // Ten objects, X0 to X9, each with one unknown key, give ten errors; a comma goes before every
  // object but the first.
  for (int i = 0; i < 10; ++i)
    many += std::string(i ? "," : "") + R"({"name": "X)" + std::to_string(i) + R"(", "wobble": 1})";
  many += "]}";
  std::string error;
  EXPECT_FALSE(world.CheckSceneText(many, "scenes/Many.json", &error));
  // Ten errors less the eight shown leave 2. This also shows that checking goes on past the first
  // error.
  EXPECT_NE(error.find("(2 more)"), std::string::npos) << error;
  // Zero lifts the limit, so the tenth error, for X9, is listed and the closing count disappears.
  world.SetErrorLinesShown(0);
  EXPECT_FALSE(world.CheckSceneText(many, "scenes/Many.json", &error));
  EXPECT_NE(error.find("X9: unknown key 'wobble'"), std::string::npos) << error;
  EXPECT_EQ(error.find("more)"), std::string::npos) << error;
  // Back to the eight lines the first half of this check relied on.
  world.SetErrorLinesShown(8);
}

namespace {
// `depth` objects named O, each the only child of the one before; `leaf` is the innermost.
std::string Chain(int depth, const std::string& leaf = R"({"name": "O"})") {
  std::string text;
  // Opens depth - 1 wrappers around the leaf, and the second loop closes as many. A depth of 3
  // gives two wrappers and the leaf, and a depth of 1 gives the leaf alone.
  for (int i = 1; i < depth; ++i) text += R"({"name": "O", "children": [)";
  text += leaf;
  for (int i = 1; i < depth; ++i) text += "]}";
  return text;
}
std::string ChainPath(int depth) {
  // The path of the innermost object of such a chain: for a depth of 3 it is O/O/O.
  std::string path = "O";
  for (int i = 1; i < depth; ++i) path += "/O";
  return path;
}
}  // namespace

TEST_F(IOFixture, NestingIsBoundedWithAnErrorNamingTheFileAndTheObject) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      // Far too deep for the parser: refused before a document is built.
      {R"({"objects": [)" + Chain(20000) + "]}",
       "scenes/Deep.json: malformed JSON: lists and objects nested deeper than 256"},
      {R"({"objects": [)" + Chain(World::kMaxObjectDepth + 1) + "]}",
       "scenes/Deep.json: " + ChainPath(World::kMaxObjectDepth) +
           "/[0]: objects nested deeper than 64 levels"},
  };
  // Two separate limits are at work. Each object around another adds two JSON levels, itself and
  // its children list, so 65 objects nest only 131 deep with the scene's own two levels. That
  // passes the parser's limit of 256 and reaches the object limit, whose error names the 65th
  // object by its index in its parent.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(world.LoadSceneFromText("Deep", c.text, true, &error), nullptr);
    // Only the start of the message is printed on failure, as these paths and texts grow long.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 400);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(world.LoadTemplateFromText("Deep", c.text, &error), nullptr);
  }
  std::string error;
  // Here the chain itself is the template's root object, with no objects list around it.
  EXPECT_EQ(world.LoadTemplateFromText("Deep", Chain(20000), &error), nullptr);
  EXPECT_NE(error.find("templates/Deep.json: malformed JSON: lists and objects nested deeper"),
            std::string::npos);

  // The limit counts what template instances bring: 10 levels of a template under 55 is too many.
  ASSERT_NE(world.LoadTemplateFromText("Tall", Chain(10)), nullptr);
  // The instance stands in for the 56th object, so 55 plain objects plus the template's 10 make
  // 65, one over the limit.
  const std::string tall = R"({"objects": [)" + Chain(56, R"({"template": "Tall"})") + "]}";
  EXPECT_EQ(world.LoadSceneFromText("Deep", tall, true, &error), nullptr);
  EXPECT_NE(error.find(ChainPath(55) + "/[0]: template 'Tall' puts objects deeper than 64 levels"),
            std::string::npos)
      << error.substr(0, 400);
  // One wrapper fewer: 54 plain objects plus 10 from the template make exactly 64, which must
  // still load.
  const std::string fits = R"({"objects": [)" + Chain(55, R"({"template": "Tall"})") + "]}";
  ASSERT_NE(world.LoadSceneFromText("Fits", fits, true, &error), nullptr) << error.substr(0, 400);
  // The template's objects are named O as well, so the deepest of them is found by a path of 64
  // names.
  EXPECT_NE(world.FindPath(ChainPath(64)), nullptr);
}

TEST_F(IOFixture, TemplatesInsideTemplatesAreBounded) {
  // T0 holds an instance of T1, which holds one of T2, and so on.
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "templates");
  auto chain = [&](int length) {
    // Read when the lambda is called, so the root has to be set before each call or the files land
    // in the wrong folder.
    const std::filesystem::path folder = Assets::Root();
    for (int i = 0; i < length; ++i) {
      // Every template but the last holds the next one. For a length of 2, T0 gets a child made
      // from T1, and T1 gets no children.
      const std::string inner =
          i + 1 < length ? R"(, "children": [{"template": "T)" + std::to_string(i + 1) + R"("}])" : "";
      std::ofstream(folder / "templates" / ("T" + std::to_string(i) + ".json"))
          << R"({"name": "T)" << i << '"' << inner << "}";
    }
  };
  Assets::SetRoot(dir.path().string());
  // A chain exactly as long as the limit, 16 templates from T0 to T15, must load.
  chain(static_cast<int>(World::kMaxTemplateNesting));
  std::string error;
  EXPECT_NE(world.LoadTemplate("T0", &error), nullptr) << error;
  world.Clear();
  // One more level, in a folder of its own and a fresh world: nothing of the first chain is cached.
  TempDir deeper;
  std::filesystem::create_directories(deeper.path() / "templates");
  Assets::SetRoot(deeper.path().string());
  World fresh;
  World::Scope freshScope(fresh);
  chain(static_cast<int>(World::kMaxTemplateNesting) + 1);
  EXPECT_EQ(fresh.LoadTemplate("T0", &error), nullptr);
  // The longer chain has 17 templates, T0 to T16, and the error names the first one past the
  // limit.
  EXPECT_NE(error.find("templates nested deeper than 16 levels: T16"), std::string::npos) << error;
  EXPECT_EQ(fresh.objectCount(), 0u);
  // The asset root is not part of either world, so it has to be put back by hand.
  Assets::SetRoot(std::string(RUMPUS_FIXTURES) + "/assets");
}

TEST_F(IOFixture, SceneLoadWakesEverythingBeforeAnyStartAndUnloadRemoves) {
  // The journal is shared between tests, and both the check for emptiness and the exact comparison
  // below need it to start empty.
  Journal().clear();
  const char* text = R"({"objects": [
      {"name": "One", "components": [{"type": "Recorder", "tag": "one"}]},
      {"name": "Two", "components": [{"type": "Recorder", "tag": "two"}]}]})";
  // A check builds the scene without waking anything and leaves nothing behind.
  const size_t before = world.objectCount();
  EXPECT_TRUE(world.CheckSceneText(text, "scenes/Main.json"));
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(world.objectCount(), before);
  ASSERT_NE(world.LoadSceneFromText("Main", text, false), nullptr);
  world.Update();
  // Both objects wake before either starts, and both start before either updates. The tags already
  // appear in the awake lines, so fields are filled from the file before Awake runs.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"one.awake", "one.enable", "two.awake", "two.enable",
                                                 "one.start", "two.start", "one.update", "two.update"}));
  // The third argument adds the scene to those already loaded, so One is still there beside Three.
  ASSERT_NE(world.LoadSceneFromText("Extra", R"({"objects": [{"name": "Three"}]})", true), nullptr);
  EXPECT_NE(world.FindObject("One"), nullptr);
  EXPECT_NE(world.FindObject("Three"), nullptr);
  world.UnloadScene("Extra");
  EXPECT_EQ(world.FindObject("Three"), nullptr);
  // A scene without objects is valid and still returns a scene; null is kept for failure.
  ASSERT_NE(world.LoadSceneFromText("Other", R"({"objects": []})", false), nullptr);
  EXPECT_EQ(world.FindObject("One"), nullptr);  // a single load unloads the others
}
