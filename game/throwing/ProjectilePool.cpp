#include "game/throwing/ProjectilePool.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/throwing/Projectile.h"

void ProjectilePool::Attach(engine::Node& pOwner) {
  engine::SceneObject* holder = engine::World::Current().CreateObject("ThrowablesPool", &pOwner);
  holder->SetActive(false);
  _holder = holder;
}

ProjectilePool::Kind& ProjectilePool::KindOf(const engine::SceneObject& pProto) {
  for (Kind& k : _kinds)
    if (k.proto == &pProto) return k;
  Kind& k = _kinds.emplace_back();
  k.proto = &pProto;
  return k;
}

size_t ProjectilePool::freeCount() const {
  size_t n = 0;
  for (const Kind& k : _kinds) n += k.free.size();
  return n;
}

Projectile* ProjectilePool::Take(const Projectile& pTemplate, engine::Node& pParent) {
  Kind& kind = KindOf(pTemplate.object());
  Projectile* p = nullptr;
  while (!kind.free.empty() && !p) {
    p = kind.free.back().Get();
    kind.free.pop_back();
  }
  if (p) {
    p->node().SetParent(&pParent, false);
  } else {
    engine::SceneObject* copy = engine::World::Current().Instantiate(pTemplate.object(), &pParent);
    ++_made;
    p = copy->GetComponent<Projectile>();
    if (!p) return nullptr;
  }
  p->node().SetLocalPosition(engine::Vec3(0));
  // Destroyed ones (nothing destroys a thrown object today) leave their place to the next.
  std::erase_if(kind.lent, [](const engine::Ref<Projectile>& r) { return !r.Get(); });
  kind.lent.emplace_back(p);
  _mostLent = std::max(_mostLent, kind.lent.size());
  return p;
}

void ProjectilePool::PutAway(Kind& pKind, Projectile& pProjectile) {
  engine::SceneObject* holder = _holder.Get();
  if (!holder || pProjectile.object().isDestroying()) return;
  // Under the inactive holder first: everything on it is switched off (its body leaves the world,
  // its routines stop) before it is made as new; an object a blast switched off is itself on again.
  pProjectile.node().SetParent(&holder->node(), false);
  pProjectile.object().SetActive(true);
  pProjectile.Recycle();
  pKind.free.emplace_back(&pProjectile);
}

void ProjectilePool::Give(Projectile& pProjectile) {
  for (Kind& k : _kinds) {
    auto it = std::find_if(k.lent.begin(), k.lent.end(),
                           [&](const engine::Ref<Projectile>& r) { return r.Get() == &pProjectile; });
    if (it == k.lent.end()) continue;
    k.lent.erase(it);
    PutAway(k, pProjectile);
    return;
  }
}

void ProjectilePool::GiveBackAllBut(const Projectile* pKept) {
  for (Kind& k : _kinds) {
    size_t kept = 0;
    for (size_t i = 0; i < k.lent.size(); ++i) {
      Projectile* p = k.lent[i].Get();
      if (p == pKept && p) {
        k.lent[kept++] = k.lent[i];
      } else if (p) {
        PutAway(k, *p);
      }
    }
    k.lent.resize(kept);
  }
}

bool ProjectilePool::MakeFree(Kind& pKind) {
  engine::SceneObject* holder = _holder.Get();
  engine::Node* awake = holder ? holder->node().parent() : nullptr;
  if (!awake) return false;
  // Made under the thrower (active) so that it wakes now, at the load, and not in a frame of play.
  engine::SceneObject* copy = engine::World::Current().Instantiate(*pKind.proto, awake);
  ++_made;
  Projectile* p = copy->GetComponent<Projectile>();
  if (!p) {
    engine::World::Current().Destroy(copy);
    return false;
  }
  PutAway(pKind, *p);
  return true;
}

void ProjectilePool::Prepare(const std::vector<engine::Ref<Projectile>>& pTemplates) {
  for (const engine::Ref<Projectile>& t : pTemplates) {
    const Projectile* proto = t.Get();
    if (!proto) continue;
    Kind& kind = KindOf(proto->object());
    const size_t wanted = std::max(kLeastAhead, _mostLent + _mostLent / 2);
    while (kind.free.size() < wanted)
      if (!MakeFree(kind)) break;
    // Every object of the kind may be lent at once, and back at once.
    kind.lent.reserve(kind.free.size() + kind.lent.size());
    kind.free.reserve(kind.free.size() + kind.lent.size());
  }
}
