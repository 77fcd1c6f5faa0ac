// The character content as shipped: every controller, clip and look loads cleanly and fits the rig.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/CharacterTypes.h"

using namespace engine;

// Loads the controller of each activity by name and checks its parameters, its state graph and the
// bones its clips animate. The log is captured from before the first load, so a warning from any
// of them fails the test at the end.
TEST(CharacterContent, EveryActivityHasAControllerWithTheParametersAndReachableStates) {
  SceneContext scene;
  LogCapture log;
  for (std::string_view action : Character::kActionsNames) {
    const std::string name = "Characters/" + std::string(action);
    ControllerPtr c = AnimatorController::Load(name);
    ASSERT_TRUE(c) << name;
    EXPECT_EQ(c->name, action);
    const std::pair<const char*, AnimatorParameterType> needed[] = {
        {"Down", AnimatorParameterType::Trigger},
        {"GetUp", AnimatorParameterType::Trigger},
        {"SwitchBasicMove", AnimatorParameterType::Trigger},
        {"StopSitting", AnimatorParameterType::Bool},
        {"GetUpOnBack", AnimatorParameterType::Bool},
        {"Freakout", AnimatorParameterType::Bool},
        {"RandomTauntIndex", AnimatorParameterType::Int}};
    for (const auto& [param, type] : needed) {
      const int32_t i = c->FindParameter(param);
      // A missing parameter gives a negative index, which must not reach the cast to size_t below.
      ASSERT_GE(i, 0) << name << " lacks " << param;
      EXPECT_EQ(c->parameters[static_cast<size_t>(i)].type, type) << name << " " << param;
    }
    // Every state can be reached from the entry state, and every state has a clip that loaded.
    std::set<int32_t> reached = {c->entryState};
    // Repeats until a pass adds no state, as transitions can be listed in any order. With entry 0
    // and the list 1->2, 0->1, the first pass adds 1, the second adds 2 and the third ends the
    // loop. A negative `from` counts as leaving from any state.
    for (bool grew = true; grew;) {
      grew = false;
      for (const AnimatorTransition& t : c->transitions) {
        if ((t.from < 0 || reached.count(t.from)) && reached.insert(t.to).second) grew = true;
      }
    }
    EXPECT_EQ(reached.size(), c->states.size()) << name << " has states nothing leads to";
    for (const AnimatorState& s : c->states) {
      // Stops here on a missing clip, since the loop below reads its tracks.
      ASSERT_TRUE(s.clip) << name << " state " << s.name << " clip " << s.clipName;
      for (const BoneTrack& t : s.clip->tracks) {
        bool known = false;
        for (std::string_view b : kHumanoidBones) known = known || b == t.bone;
        EXPECT_TRUE(known) << s.clipName << " animates '" << t.bone << "', not a bone of the rig";
      }
    }
  }
  // The message is evaluated only on failure, when there is a first line to show.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST(CharacterContent, LooksBuildWholeForTheRoster) {
  SceneContext scene;
  LogCapture log;
  int looks = 0;
  for (int32_t i = 0; i < kCharacterTypesCount; ++i) {
    const std::string_view kind = kCharacterTypesNames[i];
    // Types without a look file are passed over; the minimum of 12 below keeps the test from
    // succeeding with few or none found.
    if (!Assets::Exists("templates/Characters/Looks", kind)) continue;
    MeshPtr mesh = LoadCharacterLook(kind);
    ASSERT_TRUE(mesh) << kind;
    EXPECT_TRUE(mesh->skinned());
    EXPECT_EQ(mesh->skin.size(), mesh->vertices.size());
    // One bind pose per bone of the rig, whichever bones the parts use.
    EXPECT_EQ(mesh->bindPoses.size(), kHumanoidBones.size());
    EXPECT_GT(mesh->triangleCount(), 500u) << kind;
    ++looks;
  }
  EXPECT_GE(looks, 12);
  // Has to come before the faulty parts below, which log into the same capture.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  // A bad part is skipped alone, with a line naming it.
  std::string error;
  MeshPtr partial = BuildCharacterLook("Test", R"({"parts": [{"bone": "Tail", "shape": "box"},
                                                   {"bone": "Head", "shape": "blob"},
                                                   {"bone": 3, "shape": "box"}, {"bone": "Head", "shape": ["box"]},
                                                   {"bone": "Head", "shape": "sphere", "radius": 0.1}]})",
                                       &error);
  ASSERT_TRUE(partial);
  // The unknown bone, the unknown shape, the numeric bone and the shape given as an array are
  // skipped; only the sphere is built.
  EXPECT_EQ(log.Count("skipped"), 4);
  EXPECT_FALSE(BuildCharacterLook("Bad", "[]", &error));
  // A number too large for a double fails the whole text, unlike a bad part, which costs only
  // itself.
  EXPECT_FALSE(
      BuildCharacterLook("Bad", R"({"parts": [{"bone": "Head", "shape": "box", "radius": 1e400}]})", &error));
  EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
  EXPECT_FALSE(LoadCharacterLook("../Secrets"));
}
