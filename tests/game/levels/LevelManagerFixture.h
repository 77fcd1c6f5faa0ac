#pragma once
// The level manager in the game's scene over a small level design (three long levels, two bonus
// levels) and a memory store whose writes are listed in order.
#include <string>
#include <vector>

#include "tests/game/flow/GameFixture.h"

class LevelManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteDefaultLevels();
    store.SetWriteListener(
        [this](const std::string& key, const engine::StoreValue&) { writes.push_back(key); });
  }
  /// Starts the game and plays the loaded level to completion.
  void CompleteLevel() {
    gm().Play();
    int guard = 0;
    while (gm().state == GameState::InGame && guard++ < 100) lm().PropBroken();
  }
  /// Reset and wait until the next level is in.
  void ResetAndLoad() {
    gm().Reset();
    Seconds(0.5f);
  }
  std::vector<std::string> writes;
};
