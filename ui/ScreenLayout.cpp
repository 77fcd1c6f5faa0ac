#include "ui/ScreenLayout.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/Layouts.h"

using namespace engine;

void ScreenLayout::Reflect(Reflector& r) {
  r.Field("layout", layout);
}

void ScreenLayout::Awake() {
  _loaded = Layouts::Load(object().world(), layout, true) != nullptr;
}

void ScreenLayout::OnDestroy() {
  // The screens go with the scene that brought them.
  if (_loaded) object().world().UnloadScene(layout);
}
