// Contacts: pairs that began touching this step, read from the solved manifolds after the step.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

namespace {

// Manifold points closer than this, or that carried an impulse, count as touching.
constexpr float kTouchDistance = 0.001f;

}  // namespace

bool PhysicsWorld::Impl::SleptThrough(const BodySlot& b) {
  switch (b.type) {
    case BodyType::Static:
      return true;
    case BodyType::Kinematic:
      return false;  // (its activity before the step is not kept)
    case BodyType::Dynamic:
      return !b.preActive && !b.rb->isActive();
  }
  return false;
}

uint64_t PhysicsWorld::Impl::PairKey(uint32_t s0, uint32_t s1) {
  return s0 < s1 ? (uint64_t(s0) << 32) | s1 : (uint64_t(s1) << 32) | s0;
}

btVector3 PhysicsWorld::Impl::VelocityBeforeStep(const BodySlot& b) const {
  return b.type == BodyType::Dynamic ? b.preVelocity : b.rb->getLinearVelocity();
}

// A pair begins touching in the first step one of its points is within the touch distance. Fast
// bodies are often slowed a step earlier by a predictive point still far from the surface; that
// impulse belongs to the same impact, so it is kept and added to the one reported when they touch.
//
// A pair whose two bodies slept through the whole step keeps its manifold as it was (Bullet neither
// refreshes nor drops it), so it can neither begin nor end touching: it is carried over from the last
// step as it stands, and its manifolds are not read again. A settled pile costs this nothing.
void PhysicsWorld::Impl::CollectContacts() {
  asleep.clear();
  for (const Touch& t : touching)
    if (SleptThrough(*t.a) && SleptThrough(*t.b)) asleep.push_back(t);
  entries.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (o0->getUserIndex() != kSolid || o1->getUserIndex() != kSolid) continue;
    auto* b0 = static_cast<const BodySlot*>(o0->getUserPointer());
    auto* b1 = static_cast<const BodySlot*>(o1->getUserPointer());
    if (SleptThrough(*b0) && SleptThrough(*b1)) {
      // A predictive push still waiting for its pair is kept while the pair sleeps.
      if (!pending.empty()) seen.push_back(PairKey(b0->serial, b1->serial));
      continue;
    }
    entries.push_back(Entry{PairKey(b0->serial, b1->serial), i, m});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  keys.clear();
  for (size_t e = 0; e < entries.size();) {
    size_t end = e;
    bool real = false, pushed = false;
    while (end < entries.size() && entries[end].key == entries[e].key) {
      real = real || InTouch(*entries[end].manifold);
      pushed = pushed || Pushed(*entries[end].manifold);
      ++end;
    }
    const uint64_t key = entries[e].key;
    seen.push_back(key);
    if (real) {
      const auto [a, b] = Ordered(entries[e].manifold);
      keys.push_back(Touch{key, a, b});
      if (!std::binary_search(touching.begin(), touching.end(), Touch{key, nullptr, nullptr})) {
        if (Pending* p = FindPending(key)) {
          Report(e, end, p->impulse, &p->relativeVelocity);
          std::erase_if(pending, [key](const auto& kp) { return kp.first == key; });
        } else {
          Report(e, end, btVector3(0, 0, 0), nullptr);
        }
      }
    } else if (pushed) {
      Pending* p = FindPending(key);
      if (!p) {
        pending.push_back({key, Pending{btVector3(0, 0, 0), PairRelativeVelocity(entries[e].manifold)}});
        p = &pending.back().second;
      }
      p->impulse += PairImpulse(e, end);
    }
    e = end;
  }
  // The awake pairs (by key) and the sleeping ones carried over (a part of the last step's, so by
  // key too) make this step's touching pairs.
  touching.resize(keys.size() + asleep.size());
  std::merge(keys.begin(), keys.end(), asleep.begin(), asleep.end(), touching.begin());
  // The three buffers grow together: the largest pile yet grows them once.
  if (keys.capacity() < touching.capacity()) keys.reserve(touching.capacity());
  if (asleep.capacity() < touching.capacity()) asleep.reserve(touching.capacity());
  // A predictive push whose pair has gone without ever touching was no impact.
  if (!pending.empty()) {
    std::sort(seen.begin(), seen.end());
    std::erase_if(pending,
                  [this](const auto& kp) { return !std::binary_search(seen.begin(), seen.end(), kp.first); });
  }
  seen.clear();
}

bool PhysicsWorld::Impl::InTouch(const btPersistentManifold& m) {
  for (int p = 0; p < m.getNumContacts(); ++p) {
    if (m.getContactPoint(p).getDistance() <= kTouchDistance) return true;
  }
  return false;
}

bool PhysicsWorld::Impl::Pushed(const btPersistentManifold& m) {
  for (int p = 0; p < m.getNumContacts(); ++p) {
    if (m.getContactPoint(p).getAppliedImpulse() > 0) return true;
  }
  return false;
}

/// The pair's lower-serial body first, as Report orders them.
std::pair<const BodySlot*, const BodySlot*> PhysicsWorld::Impl::Ordered(const btPersistentManifold* m) const {
  auto* x = static_cast<const BodySlot*>(m->getBody0()->getUserPointer());
  auto* y = static_cast<const BodySlot*>(m->getBody1()->getUserPointer());
  return x->serial < y->serial ? std::pair{x, y} : std::pair{y, x};
}

btVector3 PhysicsWorld::Impl::PairRelativeVelocity(const btPersistentManifold* m) const {
  auto [a, b] = Ordered(m);
  return VelocityBeforeStep(*b) - VelocityBeforeStep(*a);
}

btVector3 PhysicsWorld::Impl::PairImpulse(size_t first, size_t end) const {
  const BodySlot* a = Ordered(entries[first].manifold).first;
  btVector3 impulse(0, 0, 0);
  for (size_t e = first; e < end; ++e) {
    const btPersistentManifold* m = entries[e].manifold;
    const float sign = m->getBody0()->getUserPointer() == a ? 1.0f : -1.0f;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      impulse += (pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                  pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                  pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2) *
                 sign;
    }
  }
  return impulse;
}

void PhysicsWorld::Impl::Report(size_t first, size_t end, const btVector3& earlier,
                                const btVector3* firstRelativeVelocity) {
  // Began contacts live in a pool whose point lists keep their capacity: no allocation per step.
  if (beganCount == began.size()) {
    began.emplace_back();
    began.back().points.reserve(kContactPointsReserved);
  }
  PairContact& c = began[beganCount++];
  c.points.clear();
  const btPersistentManifold* m0 = entries[first].manifold;
  auto* x = static_cast<BodySlot*>(m0->getBody0()->getUserPointer());
  auto* y = static_cast<BodySlot*>(m0->getBody1()->getUserPointer());
  BodySlot* a = x->serial < y->serial ? x : y;
  BodySlot* b = a == x ? y : x;
  btVector3 impulse(0, 0, 0);
  for (size_t e = first; e < end; ++e) {
    const btPersistentManifold* m = entries[e].manifold;
    const bool aIs0 = m->getBody0()->getUserPointer() == a;
    const float sign = aIs0 ? 1.0f : -1.0f;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      btVector3 j = pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                    pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                    pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
      impulse += j * sign;
      if (pt.getDistance() > kTouchDistance && pt.getAppliedImpulse() <= 0) continue;
      PairPoint pp;
      pp.point = ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      pp.normal = ToVec3(pt.m_normalWorldOnB * sign);
      pp.separation = pt.getDistance();
      int i0 = ShapeIndexOf(m->getBody0(), pt.m_index0);
      int i1 = ShapeIndexOf(m->getBody1(), pt.m_index1);
      pp.shapeA = aIs0 ? i0 : i1;
      pp.shapeB = aIs0 ? i1 : i0;
      c.points.push_back(pp);
    }
  }
  // Deepest first, equal depths in manifold order (an insertion sort: few points, no buffer).
  for (size_t i = 1; i < c.points.size(); ++i) {
    for (size_t j = i; j > 0 && c.points[j].separation < c.points[j - 1].separation; --j) {
      std::swap(c.points[j], c.points[j - 1]);
    }
  }
  c.a = IdOf(*a);
  c.b = IdOf(*b);
  c.userA = a->userId;
  c.userB = b->userId;
  c.impulse = ToVec3(impulse + earlier);
  c.relativeVelocity = ToVec3(firstRelativeVelocity ? *firstRelativeVelocity
                                                    : VelocityBeforeStep(*b) - VelocityBeforeStep(*a));
}

}  // namespace engine
