#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/Object.h"

class Projectile;
namespace engine {
class Node;
class SceneObject;
}  // namespace engine

/// The thrower's stock of throwable objects, each made once from its template and used again. An
/// object in hand or thrown is lent; it comes back when it leaves the hand without being thrown, or
/// when the level it was thrown into goes, made as new (as its template left it, and still woken), and
/// waits, inactive, for a later throw of its kind. Building an object (the copy of its template, its
/// components woken) costs heap allocations and time, so the frames of play take objects from here
/// and the level's load makes ahead what its throws will want (`Prepare`).
///
/// Owned by the player; main thread only. Objects it made are children of its holder while free, so
/// they go with the thrower.
class ProjectilePool {
 public:
  /// Free objects each kind of the thrower's lists has ready when a level starts, at the least.
  static constexpr size_t kLeastAhead = 2;

  /// Makes the inactive object that holds the free objects, under `pOwner`. Once, before any `Take`.
  void Attach(engine::Node& pOwner);
  /// An active copy of `pTemplate` under `pParent` at the local origin: a free one, else a new copy
  /// (which wakes inside this call). nullptr only when the copy has no `Projectile`.
  Projectile* Take(const Projectile& pTemplate, engine::Node& pParent);
  /// Takes `pProjectile` back when this pool lent it (nothing otherwise: it is back already).
  void Give(Projectile& pProjectile);
  /// Takes back every lent object that still lives, but `pKept` (the one in hand): the level they
  /// were thrown into is about to go. Call before the level is destroyed.
  void GiveBackAllBut(const Projectile* pKept);
  /// Makes objects ahead (woken, inactive), so that each of `pTemplates` has as many free as the
  /// most objects of one kind lent at once so far and half as many again, at least `kLeastAhead`
  /// (the kind of each throw is drawn at random, so any kind may be the one thrown most): what a
  /// level's throws take then comes from here. Costs the copies it makes (a level's load).
  void Prepare(const std::vector<engine::Ref<Projectile>>& pTemplates);

  /// Objects of every kind made so far, lent and free (tests, benchmarks).
  size_t made() const { return _made; }
  /// Free objects of every kind.
  size_t freeCount() const;

 private:
  struct Kind {
    const engine::SceneObject* proto = nullptr;
    std::vector<engine::Ref<Projectile>> free, lent;
  };
  Kind& KindOf(const engine::SceneObject& pProto);
  /// A new copy of the kind's template, woken, then put among the free ones.
  bool MakeFree(Kind& pKind);
  void PutAway(Kind& pKind, Projectile& pProjectile);

  std::vector<Kind> _kinds;
  engine::Ref<engine::SceneObject> _holder;
  size_t _made = 0;
  size_t _mostLent = 0;  ///< the most objects of one kind lent at once so far
};
