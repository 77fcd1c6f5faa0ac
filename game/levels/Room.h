#pragma once
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class MeshRenderer;
}

/// The room shell of a level: floor, walls and ceiling take the textures picked at each load.
class Room : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> floor;
  engine::Ref<engine::MeshRenderer> walls;
  engine::Ref<engine::MeshRenderer> ceiling;

  void Reflect(engine::Reflector& r) override;
  /// Puts the textures on the renderers' own material copies (shared materials stay untouched):
  /// "_TopMap" of the floor's and ceiling's materials that have it, "_SideMap" and "_FrontMap" of
  /// the walls' materials that have "_SideMap". Other materials are left alone.
  void Setup(const engine::TexturePtr& pFloor, const engine::TexturePtr& pWalls,
             const engine::TexturePtr& pCeiling);
};
