#pragma once
// What a run of the game registers and starts, in one place.
#include "engine/app/EngineContext.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {
class KeyValueStore;
class SceneObject;
}  // namespace engine

/// Registers every component type of the engine and the game (the same each time) and every bindable
/// operation into the run's `Bindings::Current()`: once per context, after it was made.
void RegisterAllComponents();
/// The engine of a game run inside another program (benchmarks, tests that count what the frames
/// do): physics on, the console quiet; headless like the runner's (StartGame then registers everything).
/// `sleepSettled`: the game's physics settings with settled bodies sleeping (PhysicsSettings).
engine::EngineOptions InProcessGameOptions(bool sleepSettled = false);
/// Registers everything (RegisterAllComponents) into the run's context, points the game at the store
/// and loads the game scene with its interface layouts; false (after logging) when the scene or a
/// layout does not load.
bool StartGame(engine::KeyValueStore& store);
/// Lets go of the game's hold on the store (before the store closes).
void ShutdownGame();
/// The world bounds of an object's renderers (empty when it draws nothing).
engine::Bounds ObjectBounds(const engine::SceneObject& object);
/// The centre of an object for aiming: the middle of its renderers' bounds, else its position.
engine::Vec3 ObjectCentre(const engine::SceneObject& object);
/// The last trace line: the game state, level, level number, coins and every stored key.
void WriteFinalTrace(const engine::KeyValueStore& store);
