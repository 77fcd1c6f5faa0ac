// Animator controllers (assets/animators/NAME.json): parameters, states and transitions. Clips are
// loaded by name from the asset folder, as in the game.
#include "FuzzInput.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input in a fresh scene context: the clips it names are cached there and go with it.
  engine::SceneContext context;
  std::string error;
  const auto c = engine::AnimatorController::Parse("Fuzz", fuzz::Text(data, size), &error);
  FUZZ_CHECK(c != nullptr || !error.empty());
  if (!c) return 0;
  // Every index the controller holds points into its own lists.
  const auto states = static_cast<int32_t>(c->states.size());
  const auto transitions = static_cast<int32_t>(c->transitions.size());
  FUZZ_CHECK(c->entryState >= 0 && c->entryState < states);
  for (const engine::AnimatorState& s : c->states) {
    for (const int32_t t : s.transitions) FUZZ_CHECK(t >= 0 && t < transitions);
  }
  for (const int32_t t : c->anyStateTransitions) FUZZ_CHECK(t >= 0 && t < transitions);
  for (const engine::AnimatorTransition& t : c->transitions) {
    FUZZ_CHECK(t.from >= -1 && t.from < states && t.to >= 0 && t.to < states);
    for (const engine::AnimatorCondition& cond : t.conditions) {
      FUZZ_CHECK(cond.parameter >= 0 && cond.parameter < static_cast<int32_t>(c->parameters.size()));
    }
  }
  return 0;
}
