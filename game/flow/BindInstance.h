#pragma once
// Operations of a scene manager for layouts and scripts: "Type.Name" calls a function on the scene's
// one instance of the manager (T::instance(), see SceneSingleton.h).
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Bindings.h"

/// Binds "pType.pName" (no arguments) to `pFn(T&)` on the scene's instance of T; without one in the
/// scene a call is a warning ("LevelManager.LoadLevel: no level manager in the scene").
template <class T, class Fn>
void BindInstance(const char* pType, const char* pName, const char* pWhat, Fn pFn) {
  const std::string op = std::string(pType) + "." + pName;
  engine::Bindings::Current().Register(
      op,
      [op, pWhat, pFn](const engine::BindingCall&) {
        if (T* t = T::instance())
          pFn(*t);
        else
          engine::Log::Warning(op + ": no " + pWhat + " in the scene");
      },
      0);
}
