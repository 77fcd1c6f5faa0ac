/*
 * Plays haptic patterns by copying a pattern's pulses into a queue and sending each to the rumble
 * output once its delay has passed. Play starts the queue and Update advances its clock, so
 * without regular Update calls the later pulses never come.
 */
#include "platform/haptics/Haptics.h"

#include <SDL.h>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace platform {

Haptics::Haptics(bool openDevice) {
  if (!openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    engine::Log::Debug(std::string("Haptics: no haptic support (") + SDL_GetError() + ")");
    return;
  }
  // Remembered so that the destructor quits the subsystem only if it was started here.
  sdlStarted_ = true;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h == nullptr) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      device_ = h;
      const char* name = SDL_HapticName(i);
      deviceName_ = name != nullptr ? name : "haptic device";
      break;
    }
    SDL_HapticClose(h);
  }
  if (device_ == nullptr) {
    engine::Log::Debug("Haptics: no rumble device; patterns are recorded only");
    return;
  }
  engine::Log::Info("Haptics: playing on " + deviceName_);
  // Captures the device handle by value, so the output does not depend on `this`.
  rumble_ = [h = static_cast<SDL_Haptic*>(device_)](float strength, uint32_t ms) {
    if (SDL_HapticRumblePlay(h, strength, ms) != 0) {
      engine::Log::Warning(std::string("Haptics: rumble failed: ") + SDL_GetError());
    }
  };
}

Haptics::~Haptics() {
  // The device is closed before its subsystem is shut down.
  if (device_ != nullptr) SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  Uninstall(*this);
}

void Haptics::SetRumble(Rumble rumble) {
  rumble_ = std::move(rumble);
}

void Haptics::Play(HapticType type) {
  engine::Trace::Line("haptic").Str("pattern", HapticTypeName(type)).Emit();
  onPlay.Raise(type);
  const auto pulses = HapticPulses(type);
  pending_.assign(pulses.begin(), pulses.end());
  next_ = 0;
  clock_ = 0;
  Update(0);  // the first pulse starts with the request, not a frame later
}

// The loop lets one long frame fire several pulses: Failure at clock 0.25 has passed both 0.1 and
// 0.2.
void Haptics::Update(float seconds) {
  if (!busy()) return;
  clock_ += seconds;
  while (next_ < pending_.size() && pending_[next_].delay <= clock_) Fire(pending_[next_++]);
}

// Without an output the pulse is still used up, so busy() ends as usual.
void Haptics::Fire(const HapticPulse& pulse) {
  if (rumble_) rumble_(pulse.strength, pulse.milliseconds);
}

}  // namespace platform
