/*
 * Holds one queue on an object that survives scene loads and empties it from Update. RunInUpdate
 * appends under the lock; Update takes the whole list out under the same lock and runs it
 * unlocked. Initialize has to come before Instance, whereas Exists only looks.
 */
#include "services/crosspromo_bridge/MainThreadExecuter.h"

#include <cassert>

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace BrellowCrossPromotion::NativeSDK {
namespace {
engine::Ref<MainThreadExecuter>& TheInstance() {
  static engine::Ref<MainThreadExecuter> instance;
  return instance;
}
}  // namespace

void MainThreadExecuter::Initialize() {
  if (TheInstance()) return;
  engine::World& world = engine::World::Current();
  engine::SceneObject* host = world.CreateObject(kObjectName);
  world.DontDestroyOnLoad(host);
  TheInstance() = host->AddComponent<MainThreadExecuter>();
}

MainThreadExecuter& MainThreadExecuter::Instance() {
  MainThreadExecuter* executer = TheInstance().Get();
  assert(executer && "MainThreadExecuter::Initialize must run first, on the main thread");
  return *executer;
}

bool MainThreadExecuter::Exists() {
  return TheInstance().Get() != nullptr;
}

void MainThreadExecuter::RunInUpdate(std::function<void()> pAction) {
  std::lock_guard lock(_lock);
  _updateActions.push_back(std::move(pAction));
}

size_t MainThreadExecuter::pending() const {
  std::lock_guard lock(_lock);
  return _updateActions.size();
}

void MainThreadExecuter::Update() {
  if (beforeRun) beforeRun();
  {
    std::lock_guard lock(_lock);
    // The actions run after the lock is released: the mutex is not recursive, so an action calling
    // RunInUpdate would otherwise deadlock. _running was cleared last frame, so the swap leaves an
    // empty queue.
    _running.swap(_updateActions);
  }
  for (auto& action : _running) action();
  _running.clear();
}

void MainThreadExecuter::OnDestroy() {
  // A destroyed duplicate must not clear the reference to the executer in use.
  if (TheInstance().Get() == this) TheInstance().Reset();
}

}  // namespace BrellowCrossPromotion::NativeSDK
