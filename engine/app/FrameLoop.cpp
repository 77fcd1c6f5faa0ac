/*
 * Advances the shared clock in Time by one frame, spends the scaled time in fixed steps, then runs
 * the per-frame callbacks. Time too short for a whole step stays in accumulator_ for later frames.
 */
#include "engine/app/FrameLoop.h"

#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"

namespace engine {

void FrameLoop::Frame(double realSeconds) {
  if (paused_) return;
  const float real = static_cast<float>(realSeconds);
  const float scaled = real * Time::Current().timeScale;
  Time::Current().unscaledDeltaTime = real;
  Time::Current().deltaTime = scaled;
  Time::Current().unscaledTime += realSeconds;
  Time::Current().time += static_cast<double>(scaled);
  ++Time::Current().frameCount;

  if (hooks_.input) hooks_.input();

  accumulator_ += static_cast<double>(scaled);
  const double fixed = Time::Current().fixedDeltaTime;
  int steps = 0;
  // A tiny tolerance keeps 1/60-second frames stepping on the same frames run after run.
  while (accumulator_ + 1e-9 >= fixed && steps < maxSteps_) {
    Time::Current().inFixedStep = true;
    Time::Current().deltaTime = Time::Current().fixedDeltaTime;
    world_.FixedUpdate();
    if (hooks_.physicsBeforeStep) hooks_.physicsBeforeStep();
    if (hooks_.physicsStep) hooks_.physicsStep(Time::Current().fixedDeltaTime);
    if (hooks_.physicsAfterStep) hooks_.physicsAfterStep();
    Time::Current().inFixedStep = false;
    accumulator_ -= fixed;
    ++steps;
  }
  // After a capped frame, a backlog of more than one step is dropped. With fixed at 1/60 and 8
  // steps, a 0.5 s frame simulates about 0.133 s and discards the rest.
  if (steps == maxSteps_ && accumulator_ > fixed) accumulator_ = 0;
  stepsLastFrame_ = steps;
  // The steps overwrote deltaTime with the fixed step; Update and what follows need the frame's
  // own scaled time.
  Time::Current().deltaTime = scaled;

  world_.Update();
  Routines::ResumeFrame();
  if (hooks_.tweens) hooks_.tweens(scaled, real);
  world_.LateUpdate();
  world_.RemoveDestroyed();
  if (hooks_.audio) hooks_.audio();
  if (hooks_.draw) hooks_.draw();
  Routines::ResumeEndOfFrame();
  world_.RemoveDestroyed();
}

}  // namespace engine
