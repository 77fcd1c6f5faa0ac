#pragma once
// A stand-in for the game manager below the props, the characters and the thrower: it keeps the
// state it is set to, counts plays, records every vibration and sound asked of it, and owns the play
// and reset notifications. It is the installed game port for as long as it lives.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/flow/GamePort.h"

struct GameRecorder : flow::GamePort {
  GameState state = GameState::Title;
  int plays = 0;
  std::vector<platform::HapticType> vibrations;
  struct Sound {
    std::string id;
    float volume;
    float pitch;
  };
  std::vector<Sound> sounds;
  /// Called with each sound once it is recorded (a test looks at the scene at that moment).
  std::function<void(const Sound&)> heard;
  engine::GameEvent onPlay;
  engine::GameEvent onReset;

  /// Stands in for the installed game manager (if any) until it goes.
  GameRecorder() : _scope(*this) {}
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  GameState CurrentState() const override { return state; }
  void Play() override {
    ++plays;
    state = GameState::InGame;
  }
  engine::GameEvent& PlayEvent() override { return onPlay; }
  engine::GameEvent& ResetEvent() override { return onReset; }
  void Vibrate(platform::HapticType pType) override { vibrations.push_back(pType); }
  void PlaySound(std::string_view pId, float pVolume, float pPitch) override {
    sounds.push_back({std::string(pId), pVolume, pPitch});
    if (heard) heard(sounds.back());
  }

  int Sounds(const std::string& pId) const {
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.id == pId; }));
  }
  int Vibrations(platform::HapticType pType) const {
    return static_cast<int>(std::count(vibrations.begin(), vibrations.end(), pType));
  }

 private:
  flow::GamePort::Scope _scope;
};
