#pragma once
// The scene singleton pattern of the game's managers: a manager claims its static instance when it
// wakes; a second copy destroys its own whole scene object; the claim is cleared when the
// component is destroyed. The instance is held as a handle, so it reads null once the object is gone.
//
//   class LevelManager : public engine::Component {
//     static LevelManager* instance() { return _instance.Get(); }
//     void Awake() override { if (!InitSingleton(*this, _instance)) return; ... }
//     void OnDestroy() override { ReleaseSingleton(*this, _instance); }
//     static inline engine::Ref<LevelManager> _instance;
//   };
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

/// Claims `pSlot` for `pSelf` when it is free (or already `pSelf`). Otherwise destroys `pSelf`'s
/// whole scene object (at the end of the frame) and returns false: the caller stops its wake there.
template <class T>
bool InitSingleton(T& pSelf, engine::Ref<T>& pSlot) {
  T* held = pSlot.Get();
  if (held && held != &pSelf && !held->object().isDestroying()) {
    engine::World::Current().Destroy(&pSelf.object());
    return false;
  }
  pSlot = &pSelf;
  return true;
}

/// Clears `pSlot` when it names `pSelf` (the destroy handler of a scene singleton).
template <class T>
void ReleaseSingleton(T& pSelf, engine::Ref<T>& pSlot) {
  if (pSlot.Get() == &pSelf) pSlot.Reset();
}
