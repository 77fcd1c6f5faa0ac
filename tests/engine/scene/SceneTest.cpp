#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/scene/SceneContext.h"

using namespace engine;
using namespace scenetest;

namespace {
struct SceneFixture : ::testing::Test {
  SceneContext scene;
  World& world = scene.world();
  void SetUp() override { Journal().clear(); }
  void Frame() {
    world.Update();
    world.LateUpdate();
    world.RemoveDestroyed();
  }
};
Recorder* AddRecorder(SceneObject* o, const std::string& tag) {
  auto* r = o->AddComponent<Recorder>();
  r->tag = tag;  // set after Awake: the journal of Awake uses the default tag
  return r;
}
}  // namespace

TEST_F(SceneFixture, LifecycleOrderAndInactiveObjectsNeitherWakeNorTick) {
  SceneObject* parent = world.CreateObject("Parent");
  parent->SetActive(false);
  SceneObject* child = world.CreateObject("Child", &parent->node());
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Journal().empty());  // inactive: no wake
  Frame();
  EXPECT_TRUE(Journal().empty());
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.awake", "r.enable"}));
  // The first frame after waking brings start and an update; the second adds another update but no
  // start.
  Frame();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.update"}));
  Journal().clear();
  parent->SetActive(false);
  Frame();
  parent->SetActive(true);  // wakes only once
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.disable", "r.enable"}));
}

TEST_F(SceneFixture, DestructionTakesEffectAtTheEndOfTheFrameAndHandlesReadAbsent) {
  SceneObject* a = world.CreateObject("A");
  SceneObject* b = world.CreateObject("B", &a->node());
  Recorder* rb = AddRecorder(b, "b");
  // Handles to the parent, the child and the child's component: all three must read absent after
  // the parent alone is destroyed.
  Ref<SceneObject> ra(a), rbObj(b);
  Ref<Recorder> rrec(rb);
  Frame();
  Journal().clear();
  world.Destroy(a);
  EXPECT_TRUE(ra);  // still there until the removal step
  EXPECT_TRUE(a->isDestroying());
  EXPECT_TRUE(b->isDestroying());
  world.RemoveDestroyed();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rbObj);
  EXPECT_FALSE(rrec);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b.disable", "b.destroy"}));
  // A new object reusing the slot is not reached through the old handle.
  SceneObject* c = world.CreateObject("C");
  EXPECT_FALSE(ra);
  EXPECT_NE(ra.Get(), c);
}

// A listener bound to a component runs while it lives and ends with it: nobody unsubscribes by hand,
// and a listener whose owner went is neither called nor counted, even when its slot is reused.
TEST_F(SceneFixture, ListenersBoundToAnObjectEndWithIt) {
  GameEvent event;
  SceneObject* a = world.CreateObject("A");
  Recorder* ra = AddRecorder(a, "a");
  Recorder* rb = AddRecorder(world.CreateObject("B"), "b");
  int calls = 0;
  // The listeners add 1 and 10, so the total tells who ran: 11 and 22 mean both ran on each raise,
  // and the last step to 32 means b alone.
  Listen(event, *ra, [&] { ++calls; });
  Listen(event, *rb, [&] { calls += 10; });
  event.Raise();
  EXPECT_EQ(calls, 11);
  world.Destroy(a);
  event.Raise();
  EXPECT_EQ(calls, 22) << "destroyed but not yet removed: still listening";
  world.RemoveDestroyed();
  EXPECT_EQ(event.Count(), 1u);
  AddRecorder(world.CreateObject("C"), "c");  // may take the freed slot
  event.Raise();
  EXPECT_EQ(calls, 32);
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(SceneFixture, ComponentsEnabledDuringUpdateStartNextFrameAndDisabledOnesDoNotStart) {
  SceneObject* o = world.CreateObject("O");
  Recorder* r = AddRecorder(o, "x");
  // Disabled before its first frame, the component is still owed its start, which must wait for
  // the first frame after enabling.
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "x.start"), 0);
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "x.start"), 1);
}

TEST_F(SceneFixture, ReparentingKeepsOrResetsTheWorldPose) {
  SceneObject* p = world.CreateObject("P");
  p->node().SetLocalPosition({10, 0, 0});
  p->node().SetLocalRotation(Euler(0, 90, 0));
  SceneObject* c = world.CreateObject("C");
  c->node().SetLocalPosition({1, 2, 3});
  // With true the world pose is kept: c stays at (1, 2, 3) although its new parent is moved and
  // turned.
  c->node().SetParent(&p->node(), true);
  EXPECT_NEAR(glm::distance(c->node().position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
  SceneObject* d = world.CreateObject("D");
  d->node().SetLocalPosition({0, 0, 1});
  // With false the local pose is kept: (0, 0, 1) turned by 90 degrees about y becomes (1, 0, 0),
  // and the parent's (10, 0, 0) added gives (11, 0, 0).
  d->node().SetParent(&p->node(), false);
  EXPECT_NEAR(glm::distance(d->node().position(), Vec3(11, 0, 0)), 0.0f, 1e-4f);  // forward is +x now
  EXPECT_EQ(d->node().siblingIndex(), 1);
  d->node().SetSiblingIndex(0);
  EXPECT_EQ(p->node().GetChild(0), &d->node());
  // Moving a parent must raise the child's pose version though the child's local pose is
  // unchanged, so that a reader comparing versions sees the move.
  const uint32_t v = d->node().poseVersion();
  p->node().SetLocalPosition({0, 0, 0});
  EXPECT_GT(d->node().poseVersion(), v);
}

TEST_F(SceneFixture, LookupsRespectTheIncludeInactiveFlag) {
  SceneObject* root = world.CreateObject("Root");
  SceneObject* hidden = world.CreateObject("Hidden", &root->node());
  hidden->AddComponent<Recorder>();
  hidden->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(world.FindAll<Recorder>().size(), 0u);
  EXPECT_EQ(world.FindAll<Recorder>(true).size(), 1u);
  // The search for a parent's component starts at the object itself, so hidden finds its own.
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true), hidden->GetComponent<Recorder>());
  // Lookup by path reaches an inactive object; lookup by name skips it.
  EXPECT_EQ(world.FindPath("Root/Hidden"), hidden);
  EXPECT_EQ(world.FindObject("Hidden"), nullptr);
}

// Each scene context starts from nothing: an empty handle table, and no handle of an earlier context
// (the owner of a listener on an event both contexts see) names an object of the new one, even in a
// slot the new context reuses.
TEST(SceneContextTest, AHandleOfAnEarlierContextNeverResolvesInALaterOne) {
  GameEvent event;  // outlives both contexts
  int earlierCalls = 0;
  Handle earlier;
  {
    SceneContext first;
    SceneObject* a = first.world().CreateObject("A");
    earlier = a->handle();
    Listen(event, *a, [&] { ++earlierCalls; });
    event.Raise();
    EXPECT_EQ(earlierCalls, 1);
  }
  SceneContext second;
  EXPECT_EQ(second.handles().LiveCount(), 0u) << "nothing of the first context is left";
  std::vector<SceneObject*> made;
  for (uint32_t i = 0; i <= earlier.index; ++i) made.push_back(second.world().CreateObject("B"));
  ASSERT_EQ(made[earlier.index - 1]->handle().index, earlier.index) << "the slot is taken again";
  EXPECT_EQ(second.handles().Resolve(earlier), nullptr);
  event.Raise();
  EXPECT_EQ(earlierCalls, 1) << "the listener ended with its owner's context";
  EXPECT_EQ(event.Count(), 0u);
}
