#pragma once
// The first-run tutorial over the title: its steps in order (a drag first, then a tap), each shown
// alone. Only steps 0 and 1 advance; the last step's end stores "TutoDone", and a run that finds the
// key shows no tutorial.
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class Reflector;
class SceneObject;
}  // namespace engine

class Tutorial {
 public:
  static constexpr const char* kDoneKey = "TutoDone";

  // ---- set in the layout
  engine::Ref<engine::SceneObject> tutoScreen;
  /// The tutorial's step nodes, in order (drag first, then tap).
  std::vector<engine::Ref<engine::SceneObject>> tutoSteps;

  void Reflect(engine::Reflector& r);
  /// Reads whether the tutorial was done (only the key's presence counts, not its value).
  void Setup();
  /// On the title: unless it was done, the tutorial starts over `pTitleScreen` (hidden meanwhile).
  void Title(const engine::Ref<engine::SceneObject>& pTitleScreen);
  /// A drag (step 0) / a tap released in play (step 1) advances it. True when that ended the tutorial
  /// (the HUD is to be shown).
  bool SwipeDone();
  bool TapDone();

  /// True while the tutorial runs (the touch input reads it).
  bool running() const { return _tuto; }
  int32_t step() const { return _tutoStep; }
  bool done() const { return _tutoDone; }

 private:
  bool NextStep();

  bool _tuto = false;
  int32_t _tutoStep = 0;
  bool _tutoDone = false;
};
