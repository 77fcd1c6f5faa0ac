/*
 * Dresses a room by walking the material slots of its three surfaces and writing the given
 * textures only where a material has the matching texture property.
 */
#include "game/levels/Room.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflect.h"

namespace {
// `pHas` alone decides whether a material is changed; the names in `pSet` are then written without
// a check of their own. An unset renderer or an empty slot is passed over.
void SetWhere(engine::MeshRenderer* pRenderer, const char* pHas, std::initializer_list<const char*> pSet,
              const engine::TexturePtr& pTexture) {
  if (!pRenderer) return;
  for (size_t i = 0; i < pRenderer->materialCount(); ++i) {
    // Read the shared material first so a renderer without the property keeps sharing it.
    const engine::Material* drawn = pRenderer->drawnMaterial(i);
    if (!drawn || !drawn->HasProperty(pHas, engine::PropertyType::Texture)) continue;
    engine::Material& own = pRenderer->material(i);
    for (const char* name : pSet) own.SetTexture(name, pTexture);
  }
}
}  // namespace

void Room::Reflect(engine::Reflector& r) {
  r.Field("floor", floor);
  r.Field("walls", walls);
  r.Field("ceiling", ceiling);
}

void Room::Setup(const engine::TexturePtr& pFloor, const engine::TexturePtr& pWalls,
                 const engine::TexturePtr& pCeiling) {
  SetWhere(floor.Get(), "_TopMap", {"_TopMap"}, pFloor);
  // Both wall maps get the same texture, and `_SideMap` stands for the pair in the test.
  SetWhere(walls.Get(), "_SideMap", {"_SideMap", "_FrontMap"}, pWalls);
  SetWhere(ceiling.Get(), "_TopMap", {"_TopMap"}, pCeiling);
}
