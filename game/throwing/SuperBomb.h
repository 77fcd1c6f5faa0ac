#pragma once
#include "game/targets/Breakable.h"

namespace engine {
class Node;
}

/// A prop of the level that blows up the moment it breaks, however it breaks (a hit, its group
/// collapsing, another blast): after the ordinary break (pieces, effects, sound, the level's count)
/// comes the blast, centred on the prop, which damages and pushes every prop, loose piece and
/// character within `explosionRadius`, so kegs side by side go off together in the same frame. It
/// blows up once: a break that reaches it again (its group collapsing after its own break, a later
/// blast finding its colliders) only moves its pieces.
///
/// Template layout: as `Breakable`; its blast effect is one of its break effects.
class SuperBomb : public Breakable {
 public:
  float explosionForce = 500;
  float explosionRadius = 2;
  /// Hit points taken from each prop or character reached, once per collider of theirs in the sphere.
  float damage = 20;

  void Reflect(engine::Reflector& r) override;
  /// As any prop, then keeps its own node as the blast's centre.
  void Awake() override;
  /// The ordinary break, then (the first time only) the blast.
  void Break() override;

 private:
  engine::Node* _transform = nullptr;  // own node: lives as long as this component
};

/// Registers `SuperBomb` under its type name.
void RegisterSuperBomb();
