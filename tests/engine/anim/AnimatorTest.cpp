/*
 * Checks the animation code in three layers: clips parsed and sampled from JSON text, controller
 * graphs parsed and loaded, and an Animator component that poses a small bone hierarchy. The
 * parsing tests feed strings straight to Parse, while the Animator tests write clip and controller
 * files into a temporary asset root, build a rig and then attach the component. The long
 * transition test is one continuous playback, so each expectation depends on the time and
 * parameters set by the steps before it.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A throw-away asset folder holding the clips and controllers a test writes.
struct AnimAssets : ::testing::Test {
  std::filesystem::path dir;
  std::string oldRoot;
  SceneContext scene;
  // Has to stay declared after `scene`: members are initialised in declaration order, and this one
  // calls into it.
  World& world = scene.world();

  void SetUp() override {
    // The test name and process id keep tests that run at the same time in separate processes out
    // of each other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("rumpus_anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "animations");
    std::filesystem::create_directories(dir / "animators");
    // The asset root is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    oldRoot = Assets::Root();
    Assets::SetRoot(dir.string());
  }
  void TearDown() override {
    world.Clear();
    Assets::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
  }
  // `name` may hold a subfolder, as in "Rig/Two", but a file stream creates no directories, so
  // that folder must exist first. The temporary stream closes at the end of the statement, which
  // puts the text on disk before the caller goes on.
  void Write(const std::string& folder, const std::string& name, const std::string& text) {
    std::ofstream(dir / folder / (name + ".json")) << text;
  }
  // Root "Rig" with bones Hips -> Spine, and Arm beside Spine.
  SceneObject* Rig() {
    SceneObject* rig = world.CreateObject("Rig");
    // Created first under the rig, which makes it bone 1, the index kHipsDown uses.
    SceneObject* hips = world.CreateObject("Hips", &rig->node());
    hips->node().SetLocalPosition(Vec3(0, 1, 0));
    world.CreateObject("Spine", &hips->node())->node().SetLocalPosition(Vec3(0, 0.2f, 0));
    world.CreateObject("Arm", &hips->node())->node().SetLocalPosition(Vec3(0.3f, 0.3f, 0));
    return rig;
  }
  // `path` is relative to the rig, such as "Hips/Arm", and must name an existing node because the
  // result is dereferenced unchecked.
  Node& Bone(SceneObject* rig, const char* path) { return *rig->node().Find(path); }
};

// Conditions in one "when" must all hold: B -> C needs Pick equal to 2 and Sit false. C -> A has
// only an exit time, and Speed starts at 2 so the Any -> Down transition stays quiet until a test
// raises it above 5.
constexpr const char* kTwoStates = R"({
  "parameters": {"Go": "trigger", "Sit": "bool", "Pick": "int", "Speed": {"type": "float", "default": 2}},
  "entry": "A",
  "states": [{"name": "A", "clip": "HipsUp"}, {"name": "B", "clip": "HipsDown"}, {"name": "C", "clip": "HipsDown"},
             {"name": "Down"}],
  "transitions": [
    {"from": "A", "to": "B", "when": [["Go"]], "duration": 0.5},
    {"from": "B", "to": "C", "when": [["Pick", "==", 2], ["Sit", false]], "duration": 0},
    {"from": "C", "to": "A", "exitTime": 1.0, "duration": 0},
    {"from": "Any", "to": "Down", "when": [["Speed", ">", 5]], "duration": 0}
  ]})";

// Both keys hold the same height, so the expected pose is y = 2 with a 90 degree turn whatever the
// playback time.
constexpr const char* kHipsUp = R"({"length": 1, "loop": true, "ease": "linear", "tracks": [
  {"bone": "Hips", "position": [[0, 0, 2, 0], [1, 0, 2, 0]], "rotation": [[0, 0, 90, 0]]}]})";
// Finds its bone by index and has no rotation track, so a test can see what happens to a channel
// the clip leaves alone.
constexpr const char* kHipsDown = R"({"length": 1, "loop": false, "tracks": [
  {"index": 1, "position": [[0, 0, 0, 0], [1, 0, 0, 0]]}]})";

}  // namespace

TEST(AnimationClip, SamplesEachEaseAndTurnsTheShortWay) {
  auto clip = AnimationClip::Parse("c", R"({"length": 2, "loop": false, "tracks": [
    {"bone": "A", "position": [[0, 0, 0, 0, "linear"], [1, 10, 0, 0, "step"], [1.5, 20, 0, 0, "inOut"], [2, 30, 0, 0]]},
    {"bone": "B", "rotation": [[0, 0, 350, 0, "linear"], [1, 0, 10, 0]]},
    {"bone": "C", "position": [[0, 0, 0, 0], [1, 1, 0, 0], [2, 0, 0, 0]]}]})");
  ASSERT_TRUE(clip);
  const auto& a = clip->tracks[0].position;
  struct Case {
    float t;
    float x;
  };
  // A key's ease shapes the stretch up to the next key. At 1.25 "step" still holds 10; at 1.625
  // "inOut" is a quarter of the way from 20 to 30, where the cosine curve gives (1 - cos 45°) / 2
  // = 0.1464466. Times -1 and 3 clamp to the first and last keys.
  for (Case c : {Case{-1, 0}, {0.5f, 5}, {1.25f, 10}, {1.75f, 25}, {1.625f, 20 + 10 * 0.1464466f}, {3, 30}}) {
    EXPECT_NEAR(AnimationClip::Sample(a, c.t).x, c.x, 1e-4f) << "t=" << c.t;
  }
  // 350 -> 10 goes through 0 (360), not back through 180.
  EXPECT_NEAR(WrapAngle360(AnimationClip::Sample(clip->tracks[1].rotation, 0.5f).y), 0.0f, 1e-3f);
  // Cubic keys pass through their values, settle flat at the ends and overshoot nothing in between.
  const auto& c = clip->tracks[2].position;
  EXPECT_NEAR(AnimationClip::Sample(c, 1).x, 1, 1e-5f);
  // Straight interpolation would give 0.02 here and miss the 0.01 tolerance, so this tells the
  // flat start from a linear one.
  EXPECT_NEAR(AnimationClip::Sample(c, 0.02f).x, 0, 0.01f);
  EXPECT_GT(AnimationClip::Sample(c, 0.5f).x, 0.4f);
  EXPECT_LE(AnimationClip::Sample(c, 0.9f).x, 1.0f);
  // Without looping, 5 clamps to the length 2; with looping it wraps to 5 - 2 * 2 = 1, and -0.5
  // wraps up to 1.5.
  EXPECT_FLOAT_EQ(clip->WrapTime(5), 2);
  clip->loop = true;
  EXPECT_FLOAT_EQ(clip->WrapTime(5), 1);
  EXPECT_FLOAT_EQ(clip->WrapTime(-0.5f), 1.5f);
}

TEST(AnimationClip, RejectsMalformedClipsWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each reason is only a fragment that the error must contain. The index 4294967296 is 2^32, one
  // more than 32 unsigned bits can hold, and 1e400 is beyond a double.
  const Case cases[] = {
      {"[1]", "object"},
      {R"({"length": 0, "tracks": []})", "length"},
      {R"({"tracks": [{"position": [[0, 1, 2, 3]]}]})", "bone"},
      {R"({"tracks": [{"bone": "A", "position": [[1, 0, 0, 0], [0, 0, 0, 0]]}]})", "decrease"},
      {R"({"tracks": [{"bone": "A", "rotation": [[0, 0, 0]]}]})", "key"},
      {R"({"tracks": [{"bone": "A", "rotation": [[0, 0, 0, 0, "bouncy"]]}]})", "ease"},
      {R"({"loop": 1, "tracks": []})", "'loop' must be true or false"},
      {R"({"tracks": [{"index": 4294967296}]})", "non-negative \"index\""},
      {R"({"tracks": [{"bone": "A", "position": [[0, 1e400, 0, 0]]}]})", "number overflow"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimationClip::Parse("bad", c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

TEST_F(AnimAssets, ControllerRejectsBrokenGraphs) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"states": []})", "state"},
      {R"({"states": [{"name": "A"}], "entry": "Nope"})", "entry"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "unknown state"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": [["X"]]}]})",
       "unknown parameter"},
      {R"({"parameters": {"X": "trigger"}, "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": [["X", ">", 1]]}]})",
       "type"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
       "condition or an exit time"},
      {R"({"parameters": {"X": "colour"}, "states": [{"name": "A"}]})", "type"},
      {R"({"parameters": {"X": {"type": "int", "default": 1e10}}, "states": [{"name": "A"}]})",
       "out of the range of an int"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A", "exitTime": 1, "canTransitionToSelf": 1}]})",
       "'canTransitionToSelf' must be true or false"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse("bad", c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
  // Starts after the parse cases, so only the two loads below are counted.
  LogCapture log;
  EXPECT_FALSE(AnimatorController::Load("Missing"));
  EXPECT_FALSE(AnimatorController::Load("Missing"));
  EXPECT_EQ(log.Count("animators/Missing.json"), 1) << "a missing controller logs once";
}

TEST_F(AnimAssets, TransitionsFadeConsumeTriggersAndFollowConditions) {
  Write("animations", "HipsUp", kHipsUp);
  Write("animations", "HipsDown", kHipsDown);
  std::filesystem::create_directories(dir / "animators" / "Rig");
  Write("animators", "Rig/Two", kTwoStates);
  SceneObject* rig = Rig();
  auto* anim = rig->AddComponent<Animator>();
  std::vector<std::string> entered;
  // Subscribed before the controller is set, so that entering the first state "A" is recorded too.
  anim->onStateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
  anim->SetController("Rig/Two");
  ASSERT_TRUE(anim->controller());
  EXPECT_EQ(anim->controller()->name, "Two");
  EXPECT_EQ(anim->currentStateName(), "A");

  anim->Evaluate(0.1f);
  EXPECT_NEAR(Bone(rig, "Hips").localPosition().y, 2, 1e-5f);
  EXPECT_NEAR(Angle(Bone(rig, "Hips").localRotation(), Euler(0, 90, 0)), 0, 0.01f);
  EXPECT_NEAR(Bone(rig, "Hips/Arm").localPosition().x, 0.3f, 1e-5f) << "bones no clip animates stay at rest";

  anim->SetTrigger("Go");
  // A zero step starts the transition without advancing the fade, so the next 0.25 s lands exactly
  // on its middle. The target state counts as current as soon as the fade begins.
  anim->Evaluate(0.0f);
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_FALSE(anim->GetBool("Go")) << "the transition used the trigger up";
  anim->Evaluate(0.25f);  // half way through the 0.5 s fade
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_NEAR(Bone(rig, "Hips").localPosition().y, 1.0f, 1e-4f) << "halfway between 2 (A) and 0 (B)";
  // B has no rotation track, so the fade runs from A's 90 degrees towards the rest rotation and is
  // at 45 halfway.
  EXPECT_NEAR(Angle(Bone(rig, "Hips").localRotation(), kIdentity), 45, 0.1f);

  anim->SetInteger("Pick", 2);
  anim->SetBool("Sit", true);
  anim->Evaluate(0.3f);  // fade over; the bool blocks B -> C
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_FLOAT_EQ(Bone(rig, "Hips").localPosition().y, 0)
      << "B's track names bone 1 (Hips, after the rig itself)";
  EXPECT_NEAR(Angle(Bone(rig, "Hips").localRotation(), kIdentity), 0, 0.01f)
      << "B leaves the rotation at rest";
  anim->SetBool("Sit", false);
  anim->Evaluate(0.01f);
  EXPECT_EQ(anim->currentStateName(), "C");
  // C's clip lasts 1 s and its exit time is 1.0: 0.9 s falls short, and the further 0.2 s passes
  // it.
  anim->Evaluate(0.9f);
  EXPECT_EQ(anim->currentStateName(), "C") << "exit time not reached";
  anim->Evaluate(0.2f);
  EXPECT_EQ(anim->currentStateName(), "A");

  anim->SetFloat("Speed", 6);
  anim->Evaluate(0.01f);
  EXPECT_EQ(anim->currentStateName(), "Down");
  // Speed is still 6, so the Any condition holds again while Down is current; a re-entry would add
  // a second "Down" to the list.
  anim->Evaluate(0.01f);
  EXPECT_EQ(entered, (std::vector<std::string>{"A", "B", "C", "A", "Down"}))
      << "any-state does not re-enter itself";
}

TEST_F(AnimAssets, BadParameterNamesAndControllersFailSoft) {
  Write("animations", "HipsUp", kHipsUp);
  Write("animations", "HipsDown", kHipsDown);
  Write("animators", "Two", kTwoStates);
  SceneObject* rig = Rig();
  auto* anim = rig->AddComponent<Animator>();
  anim->SetController("Two");
  LogCapture log;
  // The lookup has to match the type as well as the name, so this counts as an unknown name just
  // like "Nope" and both are logged.
  anim->SetBool("Go", true);  // a trigger, not a bool
  anim->SetTrigger("Nope");
  EXPECT_EQ(log.Count("names no"), 2);
  anim->SetController("Missing");
  EXPECT_EQ(anim->controller()->name, "Two") << "an unknown controller keeps the current one";
  // Play switches at once, with no Evaluate needed, and starts at the given fraction of the state.
  // The failed call after it must leave both state and time as they were.
  EXPECT_TRUE(anim->Play("C", 0.5f));
  EXPECT_FALSE(anim->Play("Nowhere"));
  EXPECT_EQ(anim->currentStateName(), "C");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-6f);
}
