/*
 * Provides one component that writes its lifecycle calls to a shared journal and one that carries
 * fields of many kinds, so tests can check call order and loading. The names given in Reflect are
 * the keys in scene text and the names given at registration are its "type" values, so renaming
 * either breaks the texts that use them.
 */
#pragma once
// Small components that record what the world does to them.
#include <string>
#include <vector>

#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"

namespace scenetest {

// The list lives until the process ends and is shared by all files that include this header, so a
// test that compares it whole must clear it first.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  std::string tag = "r";
  void Reflect(engine::Reflector& r) override { r.Field("tag", tag); }
  void Awake() override { Journal().push_back(tag + ".awake"); }
  void OnEnable() override { Journal().push_back(tag + ".enable"); }
  void Start() override { Journal().push_back(tag + ".start"); }
  void Update() override { Journal().push_back(tag + ".update"); }
  void OnDisable() override { Journal().push_back(tag + ".disable"); }
  void OnDestroy() override { Journal().push_back(tag + ".destroy"); }
};

enum class Mood { Calm, Angry, Sleepy };
// Kept in the order of Mood, whose values run from 0, so a value and its name share an index.
inline constexpr std::string_view kMoodNames[] = {"Calm", "Angry", "Sleepy"};

struct Stats {
  float hp = 10;
  std::vector<int32_t> marks;
  void Reflect(engine::Reflector& r) {
    r.Field("hp", hp);
    r.Field("marks", marks);
  }
};

class Linker : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Recorder> recorder;
  std::vector<engine::Ref<engine::SceneObject>> list;
  Mood mood = Mood::Calm;
  Stats stats;
  std::vector<Stats> history;
  engine::Vec3 offset{0};
  engine::Quat turn{1, 0, 0, 0};
  engine::Color tint;
  bool flag = false;
  int32_t count = 0;
  void Reflect(engine::Reflector& r) override {
    r.Field("target", target);
    r.Field("recorder", recorder);
    r.Field("list", list);
    r.Enum("mood", mood, kMoodNames);
    r.Field("stats", stats);
    r.Field("history", history);
    r.Field("offset", offset);
    r.Field("turn", turn);
    r.Field("tint", tint);
    r.Field("flag", flag);
    r.Field("count", count);
  }
};

// Must run before a scene using these types is loaded, since an unknown type name is an error.
inline void RegisterTestComponents() {
  engine::RegisterComponent<Recorder>("Recorder");
  engine::RegisterComponent<Linker>("Linker");
}

}  // namespace scenetest
