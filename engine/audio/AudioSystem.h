#pragma once
// The game's sound output over OpenAL Soft: one device and context, a fixed pool of sources shared
// by all voices, the listener, the clip cache and the global pause. One exists at a time, owned by
// the app and reached through AudioSystem::CurrentOrNull(). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Installed.h"
#include "engine/core/Math.h"

namespace engine {

class Voice;

enum class AudioOutput {
  Device,  ///< the system's default sound device; falls back to Null when none opens
  Null,    ///< mixed and discarded as game time passes (headless runs, machines without sound)
  Wave,    ///< OpenAL Soft's wave writer: the output is recorded to `waveFile`
};

const char* AudioOutputName(AudioOutput output);

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  /// Wave output: the file written (rewritten each time a system opens). OpenAL Soft reads its
  /// configuration once per process, so the wave output must be chosen before sound first starts
  /// in the process and keep one file; otherwise the system logs an error and uses Null.
  std::string waveFile;
  int sampleRate = 44100;
  int maxVoices = 32;  ///< sources in the pool
  /// Folder of the sound assets ("<name>.json"). Empty: the "sounds" folder of the game's assets.
  std::string soundsFolder;
};

class AudioSystem : public Installed<AudioSystem> {
 public:
  /// Opens the output and the source pool. Never fails: without a device, sound goes to Null.
  /// Asserts that no other audio system is alive.
  explicit AudioSystem(AudioSettings settings = {});
  /// Stops every voice, detaches them (they go silent) and closes the device.
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The output actually in use (a Device request may have fallen back to Null).
  AudioOutput output() const { return output_; }
  const AudioSettings& settings() const { return settings_; }

  /// The clip of the sound asset `name`, synthesised on first use and cached. A missing or bad asset
  /// logs an error once and gives null (callers then play nothing). First use costs the synthesis.
  std::shared_ptr<const SoundClip> GetClip(std::string_view name);
  /// Makes a clip from samples (tools and tests); not cached by name.
  std::shared_ptr<const SoundClip> CreateClip(std::string name, std::vector<float> samples, int sampleRate);

  /// Where the listener is (the camera sets it every frame). Spatial voices are heard from here.
  void SetListener(const Vec3& position, const Quat& rotation);
  Vec3 listenerPosition() const { return listenerPosition_; }

  /// Scales everything heard (0..1).
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  /// Global pause (the game went to the background): every playing voice holds where it is and
  /// goes on when resumed; voices started while paused wait for the resume. Voices the game paused
  /// itself stay paused.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  /// Once per frame, after the late-frame callbacks: moves spatial voices to their nodes, frees
  /// the sources of finished voices and, for the Null output, mixes `seconds` of sound (so playback
  /// follows game time and a seeded headless run repeats). Costs O(pool size).
  void Update(float seconds);

  int maxVoices() const { return int(slots_.size()); }
  /// Sources currently held by voices.
  int activeVoices() const;

 private:
  friend class Voice;
  struct Slot {
    unsigned source = 0;
    uint32_t generation = 1;
    bool busy = false;
    bool userPaused = false;
    bool heldByPause = false;  // paused, or waiting to start, because of the global pause
    bool loop = false;
    uint64_t started = 0;  // play order, to pick the voice to cut when the pool is full
    Vec3 position{0, 0, 0};
    float spatialBlend = 0;
    // The device buffer the source holds. It keeps it when released: attaching a buffer makes the
    // mixer build its queue anew (a heap allocation), so a voice takes a free source that already
    // holds its clip when there is one. Buffers live as long as the system, so none is deleted
    // while a source holds it.
    unsigned buffer = 0;
  };

  /// A source for a voice that plays `buffer`: a free one that holds it, else a free one that holds
  /// none, else the free one used least lately; when none is free, the oldest one-shot is cut.
  int Acquire(unsigned buffer);
  void Release(int slot);
  void PlaceSource(const Slot& slot) const;
  void Attach(Voice* voice);
  void Detach(Voice* voice);
  void Upload(SoundClip& clip);
  void OpenDevice();
  void OpenNull();
  void MixNull(float seconds);

  AudioSettings settings_;
  AudioOutput output_ = AudioOutput::Null;
  void* device_ = nullptr;
  void* context_ = nullptr;
  void* renderSamples_ = nullptr;  // the loopback render entry point (Null output)
  double pendingFrames_ = 0;
  std::vector<float> mixScratch_;
  std::vector<Slot> slots_;
  std::vector<Voice*> voices_;
  std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> clips_;
  std::vector<std::weak_ptr<SoundClip>> madeClips_;
  Vec3 listenerPosition_{0, 0, 0};
  Quat listenerRotation_{1, 0, 0, 0};
  float masterVolume_ = 1;
  bool paused_ = false;
  uint64_t playSerial_ = 0;
};

}  // namespace engine
