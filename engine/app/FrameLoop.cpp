/*
 * Runs one frame: advances the clock, spends scaled time in fixed physics steps, then calls the
 * world, the routines and the hooks in a set order. Time left below one step stays in accumulator_
 * for the next frame.
 */
#include "engine/app/FrameLoop.h"

#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"

namespace engine {

void FrameLoop::Frame(double realSeconds) {
  if (paused_) return;
  const float real = static_cast<float>(realSeconds);
  const float scaled = real * Time::timeScale;
  Time::unscaledDeltaTime = real;
  Time::deltaTime = scaled;
  Time::unscaledTime += realSeconds;
  Time::time += static_cast<double>(scaled);
  ++Time::frameCount;

  if (hooks_.input) hooks_.input();

  accumulator_ += static_cast<double>(scaled);
  const double fixed = Time::fixedDeltaTime;
  int steps = 0;
  // A tiny tolerance keeps 1/60-second frames stepping on the same frames run after run.
  while (accumulator_ + 1e-9 >= fixed && steps < maxSteps_) {
    Time::inFixedStep = true;
    // Callbacks that read deltaTime during a step see the step length; the frame's own value
    // returns after the loop.
    Time::deltaTime = Time::fixedDeltaTime;
    world_.FixedUpdate();
    if (hooks_.physicsBeforeStep) hooks_.physicsBeforeStep();
    if (hooks_.physicsStep) hooks_.physicsStep(Time::fixedDeltaTime);
    if (hooks_.physicsAfterStep) hooks_.physicsAfterStep();
    Time::inFixedStep = false;
    accumulator_ -= fixed;
    ++steps;
  }
  // With a cap of 8 and 20 steps' worth of time, 8 run and the other 12 are dropped.
  if (steps == maxSteps_ && accumulator_ > fixed) accumulator_ = 0;
  stepsLastFrame_ = steps;
  Time::deltaTime = scaled;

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
