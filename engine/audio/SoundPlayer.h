#pragma once
// The scene's sound player: a component that plays a clip (a sound asset by name) at its node.
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Voice;

class SoundPlayer : public Component {
 public:
  std::string clip;  ///< sound asset name
  float volume = 1;  ///< 0..1
  float pitch = 1;   ///< playback rate (2 = an octave up and twice as fast)
  bool loop = false;
  bool mute = false;        ///< plays on, silently (so unmuting brings it back where it would be)
  float spatialBlend = 0;   ///< 0 = heard flat; 1 = positioned at the node with distance falloff
  bool playOnAwake = true;  ///< starts by itself each time the player is enabled

  SoundPlayer();
  ~SoundPlayer() override;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Plays `clip` from its start with the current settings (restarts a playing sound). A player that
  /// is not active and enabled, or runs with no audio system, logs a warning / stays silent. The first
  /// play of a clip name costs its synthesis (cached afterwards).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  /// Uses a clip made in code; `clip` takes its name.
  void SetClip(std::shared_ptr<const SoundClip> clip);

  /// Pushes the settings and the node's position of every live player to its sound, and the
  /// listener's pose to the audio system. The frame loop's audio step runs it just before
  /// AudioSystem::Update (which does the mixing and takes the frame's time; the sync itself needs
  /// no time, `seconds` only keeps the two calls alike). O(live players).
  static void UpdateAll(float seconds);
  /// Players currently live (active and enabled).
  static int liveCount();

 private:
  void Sync();
  std::unique_ptr<Voice> voice_;
  std::shared_ptr<const SoundClip> loaded_;
  int index_ = -1;  // place in the live list
};

/// Marks its node as the listener: the audio system hears the scene from there (put it on the
/// camera). The last one enabled wins.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
