#pragma once
// What one frame draws, gathered from the registered renderers right before drawing. Pointers are
// borrowed and must stay valid until the frame is drawn (the renderer collects and draws in one call).
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Material;
class ParticleEmitter;

/// One mesh with one material. With `skin`, the mesh is deformed by `skinCount` matrices
/// (bone world matrix times bind pose, per bone) and `model` is ignored.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model{1.0f};
  const Mat4* skin = nullptr;
  int skinCount = 0;
  bool castShadows = true;
};

/// A silhouette to outline: the whole outline ring of `mesh` drawn in `color`, `width` pixels wide.
/// `throughWalls` draws the whole silhouette, also where other objects hide it.
struct OutlineItem {
  const Mesh* mesh = nullptr;
  Mat4 model{1.0f};
  const Mat4* skin = nullptr;
  int skinCount = 0;
  Color color = Color::White();
  float width = 2.0f;
  bool throughWalls = false;
};

struct ParticleItem {
  const ParticleEmitter* emitter = nullptr;
  Mat4 emitterWorld{1.0f};  ///< used for emitters that simulate in local space
};

class DrawQueue {
 public:
  void Add(const DrawItem& item) { items.push_back(item); }
  void AddOutline(const OutlineItem& item) { outlines.push_back(item); }
  void AddParticles(const ParticleItem& item) { particles.push_back(item); }
  /// Empties the queue, keeping capacity (no allocation in steady state).
  void Clear() {
    items.clear();
    outlines.clear();
    particles.clear();
  }

  std::vector<DrawItem> items;
  std::vector<OutlineItem> outlines;
  std::vector<ParticleItem> particles;
};

}  // namespace engine
