#pragma once
// One playable sound: a clip with its settings, played on a source borrowed from the audio
// system's pool for as long as it sounds. The scene's SoundPlayer is built on it; it can be used
// on its own (UI, tools, tests).
#include <cstdint>
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSystem;

class Voice {
 public:
  /// A voice of `system` (default: the current one). Without a system it stays silent.
  explicit Voice(AudioSystem* system = nullptr);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  /// The clip for the next Play (a playing sound goes on with its clip until stopped).
  void SetClip(std::shared_ptr<const SoundClip> clip);
  const std::shared_ptr<const SoundClip>& clip() const { return clip_; }

  /// Settings take effect at once on a playing sound. Volume is clamped to 0..1, pitch to 0.05..8
  /// (the range the mixer resamples cleanly); spatial blend to 0..1 (0 = heard flat, 1 = fully
  /// positioned at `SetPosition`, with distance falloff).
  void SetVolume(float volume);
  void SetPitch(float pitch);
  void SetLoop(bool loop);
  void SetMute(bool mute);
  void SetSpatialBlend(float blend);
  /// World position of a spatial sound (its node's position, each frame).
  void SetPosition(const Vec3& position);
  float volume() const { return volume_; }
  float pitch() const { return pitch_; }
  bool loop() const { return loop_; }
  bool mute() const { return mute_; }
  float spatialBlend() const { return spatialBlend_; }

  /// Starts the clip from its beginning (restarts it if playing). No clip or no system: nothing.
  /// When every source is busy, the voice that started earliest (one-shots before loops) is cut.
  void Play();
  /// Stops and gives the source back.
  void Stop();
  /// Holds a playing sound where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// True from Play until the clip ends (never for a loop), Stop or Pause, or the voice is cut.
  /// A sound held only by the global pause still counts as playing.
  bool IsPlaying() const;
  bool IsPaused() const;
  /// The system it plays on (null once that system is gone).
  AudioSystem* system() const { return system_; }

 private:
  friend class AudioSystem;
  bool Owns() const;
  void Apply() const;

  AudioSystem* system_;
  std::shared_ptr<const SoundClip> clip_;
  int slot_ = -1;
  uint32_t generation_ = 0;
  float volume_ = 1, pitch_ = 1, spatialBlend_ = 0;
  bool loop_ = false, mute_ = false;
  Vec3 position_{0, 0, 0};
};

}  // namespace engine
