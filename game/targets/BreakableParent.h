#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/targets/BreakableTypes.h"

class Breakable;

/// The root of a prop group. Its type picks the break sound of every prop below it, and when all of
/// its important (load-bearing) props have broken, the whole group comes down.
class BreakableParent : public engine::Component {
 public:
  BreakableTypes breakableType = BreakableTypes::SmallObject;

  void Reflect(engine::Reflector& r) override;
  /// Collects every active `Breakable` on this node and below (hierarchy order) and counts the
  /// important ones. The props it finds must already exist: put groups and props in one template.
  void Awake() override;

  /// One point off the group's count of unbroken important props; at zero or below the whole group
  /// breaks (`BreakChildrens`).
  void TakeDamage();
  /// Breaks every prop of the group, in hierarchy order; props already broken ignore it.
  void BreakChildrens();

  /// Important props of the group not yet broken.
  int32_t hp() const { return _hp; }
  const std::vector<engine::Ref<Breakable>>& breakables() const { return _breakables; }

 private:
  int32_t _hp = 0;
  std::vector<engine::Ref<Breakable>> _breakables;
};
