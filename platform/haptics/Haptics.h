#pragma once
// The haptics library the game calls: play a pattern by type. Every request is recorded (tests and
// the run trace listen); where the machine has a haptic device (a rumble-capable controller), the
// pattern's pulses are played on it through SDL. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "platform/haptics/HapticPattern.h"

namespace platform {

class Haptics : public engine::Installed<Haptics> {
 public:
  /// Plays one rumble pulse on a device: strength 0..1 for `milliseconds`.
  using Rumble = std::function<void(float strength, uint32_t milliseconds)>;

  /// With `openDevice`, starts SDL's haptic subsystem and opens the first rumble-capable device, if
  /// any; no device is not an error (requests are still recorded).
  explicit Haptics(bool openDevice = true);
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  /// Records the request (a "haptic" trace line with its pattern name, then the onPlay listeners in
  /// order) and starts the pattern's pulses on the output; a pattern still running is cut short by
  /// the new one. O(pulses).
  void Play(HapticType type);

  /// Plays the pulses that have come due; `seconds` of real time since the last call (haptics keep
  /// real time: they do not slow down with the game). Once per frame.
  void Update(float seconds);

  /// Replaces the output the pulses go to (a null function: pulses go nowhere).
  void SetRumble(Rumble rumble);
  bool hasDevice() const { return device_ != nullptr; }
  const std::string& deviceName() const { return deviceName_; }
  /// A pattern has pulses still to play.
  bool busy() const { return next_ < pending_.size(); }

  /// Every request, in order, before it reaches the device.
  engine::Event<HapticType> onPlay;

 private:
  void Fire(const HapticPulse& pulse);

  void* device_ = nullptr;  // SDL_Haptic
  bool sdlStarted_ = false;
  std::string deviceName_;
  Rumble rumble_;
  std::vector<HapticPulse> pending_;
  size_t next_ = 0;
  float clock_ = 0;
};

}  // namespace platform
