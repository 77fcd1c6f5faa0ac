#pragma once
// The root of every level template. When the level is put into the scene it collects its props and
// works out its coin reward: the sum over its props of hit points / 6, each term rounded to the
// nearest integer with halves going to the even neighbour.
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Breakable;
class Room;

class Level : public engine::Component {
 public:
  /// Share (0..100) of the level's props that must break to complete it.
  float breakPercentage = 75;

  void Reflect(engine::Reflector& r) override;
  /// Collects every Breakable on an active object of the level (root included, depth-first), flags
  /// it as in the level, adds up the coins and finds the room shell.
  void Awake() override;

  int32_t coins() const { return _coins; }
  const std::vector<engine::Ref<Breakable>>& props() const { return _props; }
  Room* currentRoom() const;

  /// Room::Setup on the level's room (nothing, with a log line, when it has none).
  void SetupRoom(const engine::TexturePtr& pFloor, const engine::TexturePtr& pWalls,
                 const engine::TexturePtr& pCeiling);
  /// A red outline on every prop of `props`, broken or not, in list order.
  void OutlineProps();

  /// The coins a prop of `pHitpoints` is worth: hit points / 6 rounded half to even.
  static int32_t CoinsFor(float pHitpoints);

 private:
  int32_t _coins = 0;
  std::vector<engine::Ref<Breakable>> _props;
  engine::Ref<Room> _currentRoom;
};
