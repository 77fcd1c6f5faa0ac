#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>  // the loopback device of OpenAL Soft (the browser's OpenAL has none)
#endif

#include <unistd.h>
#include <algorithm>
#include <cassert>
#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "engine/audio/SoundDesc.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/Voice.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

int g_alive = 0;
// OpenAL Soft reads its configuration (and so picks its driver) once, at the first call into it.
bool g_openalStarted = false;
std::string g_waveFile;

// Points OpenAL Soft at a configuration that selects the wave writer. Must run before its first use.
// Returns the configuration file written (empty on failure); it may go once OpenAL has read it.
std::string ConfigureWaveDriver(const std::string& file, int sampleRate) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path conf =
      fs::temp_directory_path(ec) / ("rumpus-openal-" + std::to_string(::getpid()) + ".conf");
  std::ofstream out(conf);
  out << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=float32\nfrequency=" << sampleRate
      << "\n[wave]\nfile=" << file << "\n";
  if (!out) {
    Log::Error("Audio: cannot write the wave output configuration " + conf.string());
    return {};
  }
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return conf.string();
}

ALCdevice* Device(void* d) {
  return static_cast<ALCdevice*>(d);
}

[[maybe_unused]] bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != 0;
}

// Whether the machine has anything OpenAL Soft could play on: an ALSA card, a PulseAudio or
// PipeWire server, an OSS device. Without one, opening the default device fails anyway, after the
// sound libraries have printed a screen of errors of their own; a driver chosen through
// ALSOFT_DRIVERS is always tried.
bool SoundOutputPresent() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's Web Audio, which the browser starts on the player's first tap
#else
  namespace fs = std::filesystem;
  std::error_code ec;
  if (EnvSet("ALSOFT_DRIVERS") || EnvSet("PULSE_SERVER") || fs::exists("/dev/dsp", ec)) return true;
  if (std::ifstream cards("/proc/asound/cards"); cards) {
    std::string first;
    std::getline(cards, first);
    if (!first.empty() && first.find("no soundcards") == std::string::npos) return true;
  }
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    if (fs::exists(fs::path(run) / "pulse" / "native", ec) || fs::exists(fs::path(run) / "pipewire-0", ec))
      return true;
  }
  return false;
#endif
}

}  // namespace

const char* AudioOutputName(AudioOutput output) {
  switch (output) {
    case AudioOutput::Device:
      return "device";
    case AudioOutput::Null:
      return "null";
    case AudioOutput::Wave:
      return "wave";
  }
  return "?";
}

AudioSystem::AudioSystem(AudioSettings settings) : settings_(std::move(settings)) {
  assert(g_alive == 0 && "one audio system at a time: OpenAL has one current context");
  assert(settings_.sampleRate > 0 && settings_.maxVoices > 0);
  ++g_alive;

  AudioOutput want = settings_.output;
  std::string waveConfig;
  if (want == AudioOutput::Wave) {
    if (!g_openalStarted && g_waveFile.empty()) {
      waveConfig = ConfigureWaveDriver(settings_.waveFile, settings_.sampleRate);
      if (!waveConfig.empty()) g_waveFile = settings_.waveFile;
    }
    if (g_waveFile != settings_.waveFile) {
      Log::Error("Audio: the wave output can only be chosen once, before sound starts in this process (to '" +
                 settings_.waveFile + "'); sound goes to the null output");
      want = AudioOutput::Null;
    }
  }
  if (!g_openalStarted) {
    // OpenAL Soft reads its log level once, at its first use; its own lines would repeat ours.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
  }
  g_openalStarted = true;
  if (want == AudioOutput::Null) {
    OpenNull();
  } else {
    OpenDevice();
    // Once the wave writer is configured, the process's device is that writer.
    if (device_ != nullptr && !g_waveFile.empty()) output_ = AudioOutput::Wave;
  }
  if (!waveConfig.empty()) {
    std::error_code ignored;  // OpenAL has read it; a leftover file in the temp folder is harmless
    std::filesystem::remove(waveConfig, ignored);
  }

  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alListenerf(AL_GAIN, masterVolume_);
  alGetError();
  for (int i = 0; i < settings_.maxVoices; ++i) {
    Slot s;
    alGenSources(1, &s.source);
    if (alGetError() != AL_NO_ERROR) {
      // The mixer has a source limit of its own; play with what it gave.
      Log::Warning("Audio: only " + std::to_string(i) + " of " + std::to_string(settings_.maxVoices) +
                   " voices could be created");
      break;
    }
    // A room is a few metres across: full level within 1.5 m, halved by 3 m, floored at 20 m.
    alSourcef(s.source, AL_REFERENCE_DISTANCE, 1.5f);
    alSourcef(s.source, AL_MAX_DISTANCE, 20.0f);
    alSourcef(s.source, AL_ROLLOFF_FACTOR, 1.0f);
    slots_.push_back(s);
  }
  Log::Debug(std::string("Audio: output ") + AudioOutputName(output_) + ", " + std::to_string(slots_.size()) +
             " voices");
}

void AudioSystem::OpenDevice() {
  if (!SoundOutputPresent()) {
    Log::Warning(
        "Audio: no sound device found; sound is mixed silently (set ALSOFT_DRIVERS to try one anyway)");
    OpenNull();
    return;
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    Log::Warning("Audio: no sound device could be opened; sound is mixed silently");
    OpenNull();
    return;
  }
  const ALCint attrs[] = {ALC_FREQUENCY, settings_.sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    Log::Warning("Audio: the sound device refused a context; sound is mixed silently");
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    OpenNull();
    return;
  }
  device_ = device;
  context_ = context;
  output_ = AudioOutput::Device;
}

void AudioSystem::OpenNull() {
#ifdef __EMSCRIPTEN__
  // No loopback device in the browser: the page's device, silent, and nothing mixed by hand.
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
  assert(context != nullptr && "the browser's OpenAL device is unavailable");
  alcMakeContextCurrent(context);
  alListenerf(AL_GAIN, 0.0f);
  device_ = device;
  context_ = context;
  output_ = AudioOutput::Null;
#else
  // A loopback device: OpenAL Soft's own mixer with no driver behind it, advanced by Update with
  // game time instead of a real-time clock.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          settings_.sampleRate,
                          0};
  ALCcontext* context = device != nullptr ? alcCreateContext(device, attrs) : nullptr;
  // OpenAL Soft always offers loopback; should it not, the asserts on AL calls would be the least of it.
  assert(context != nullptr && "OpenAL Soft's loopback device is unavailable");
  alcMakeContextCurrent(context);
  device_ = device;
  context_ = context;
  renderSamples_ = reinterpret_cast<void*>(render);
  output_ = AudioOutput::Null;
#endif
}

AudioSystem::~AudioSystem() {
  for (Voice* v : voices_) {
    v->system_ = nullptr;
    v->slot_ = -1;
  }
  voices_.clear();
  for (Slot& s : slots_) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
  }
  for (auto& [name, clip] : clips_) {
    if (clip && clip->buffer_ != 0) alDeleteBuffers(1, &clip->buffer_), clip->buffer_ = 0;
  }
  for (auto& weak : madeClips_) {
    if (auto clip = weak.lock(); clip && clip->buffer_ != 0)
      alDeleteBuffers(1, &clip->buffer_), clip->buffer_ = 0;
  }
  alcMakeContextCurrent(nullptr);
  if (context_ != nullptr) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_ != nullptr) alcCloseDevice(Device(device_));
  Uninstall(*this);
  --g_alive;
}

std::shared_ptr<const SoundClip> AudioSystem::GetClip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<SoundClip> clip;
  const std::string path = settings_.soundsFolder.empty()
                               ? Assets::PathOf("sounds", name)
                               : settings_.soundsFolder + "/" + std::string(name) + ".json";
  std::string text, why;
  ReadFault fault = ReadFault::Missing;
  if (path.empty() || !Assets::ReadText(path, text, &why, &fault)) {
    Log::Error("Sound '" + std::string(name) + "' " +
               (fault == ReadFault::Missing ? "not found (" + (path.empty() ? "not a valid name" : path) + ")"
                                            : why));
  } else {
    if (auto desc = ParseSoundDesc(text, name)) {
      clip = std::make_shared<SoundClip>(std::string(name), settings_.sampleRate,
                                         SynthesizeSound(*desc, settings_.sampleRate));
      Upload(*clip);
    }
  }
  // A failure is remembered too, so a bad asset logs once rather than on every play.
  clips_.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<const SoundClip> AudioSystem::CreateClip(std::string name, std::vector<float> samples,
                                                         int sampleRate) {
  assert(sampleRate > 0);
  auto clip = std::make_shared<SoundClip>(std::move(name), sampleRate, std::move(samples));
  Upload(*clip);
  std::erase_if(madeClips_, [](const auto& w) { return w.expired(); });
  madeClips_.push_back(clip);
  return clip;
}

void AudioSystem::Upload(SoundClip& clip) {
  if (clip.samples_.empty()) return;
  std::vector<int16_t> pcm(clip.samples_.size());
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = int16_t(std::clamp(clip.samples_[i], -1.0f, 1.0f) * 32767.0f);
  alGenBuffers(1, &clip.buffer_);
  alBufferData(clip.buffer_, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
               clip.sampleRate_);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("Sound '" + clip.name_ + "': the device refused its samples");
    alDeleteBuffers(1, &clip.buffer_);
    clip.buffer_ = 0;
  }
}

void AudioSystem::SetListener(const Vec3& position, const Quat& rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  alListenerf(AL_GAIN, masterVolume_);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (Slot& s : slots_) {
    if (!s.busy || s.userPaused) continue;
    if (paused) {
      ALint state = 0;
      alGetSourcei(s.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(s.source);
        s.heldByPause = true;
      }
    } else if (s.heldByPause) {
      s.heldByPause = false;
      alSourcePlay(s.source);
    }
  }
}

int AudioSystem::Acquire(unsigned buffer) {
  auto free = slots_.end();
  for (auto it = slots_.begin(); it != slots_.end(); ++it) {
    if (it->busy) continue;
    if (it->buffer == buffer) {
      free = it;
      break;
    }
    const bool better = free == slots_.end() || (it->buffer == 0) > (free->buffer == 0) ||
                        ((it->buffer == 0) == (free->buffer == 0) && it->started < free->started);
    if (better) free = it;
  }
  if (free == slots_.end()) {
    // Cut the oldest one-shot; only when everything loops, the oldest loop.
    free = std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
      return std::pair(a.loop, a.started) < std::pair(b.loop, b.started);
    });
    Release(int(free - slots_.begin()));
  }
  free->busy = true;
  free->started = ++playSerial_;
  return int(free - slots_.begin());
}

void AudioSystem::Release(int index) {
  Slot& s = slots_[size_t(index)];
  alSourceStop(s.source);
  s.busy = s.userPaused = s.heldByPause = false;
  ++s.generation;
}

void AudioSystem::PlaceSource(const Slot& s) const {
  if (s.spatialBlend <= 0) {
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s.source, AL_POSITION, 0, 0, 0);
    return;
  }
  // Positions are given relative to the listener in its own frame, scaled by the blend: a partly
  // spatial sound keeps its direction but is heard as if nearer. OpenAL looks down −z; we look down +z.
  const Vec3 local = glm::inverse(listenerRotation_) * (s.position - listenerPosition_) * s.spatialBlend;
  alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s.source, AL_POSITION, local.x, local.y, -local.z);
}

void AudioSystem::Attach(Voice* voice) {
  voices_.push_back(voice);
}
void AudioSystem::Detach(Voice* voice) {
  std::erase(voices_, voice);
}

void AudioSystem::Update(float seconds) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.busy) continue;
    ALint state = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && !s.userPaused && !s.heldByPause) {
      Release(int(i));
      continue;
    }
    if (s.spatialBlend > 0) PlaceSource(s);
  }
  if (output_ == AudioOutput::Null && !paused_) MixNull(seconds);
}

void AudioSystem::MixNull(float seconds) {
#ifdef __EMSCRIPTEN__
  (void)seconds;
#else
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_);
  if (render == nullptr || seconds <= 0) return;
  pendingFrames_ += double(seconds) * settings_.sampleRate;
  constexpr int kChunk = 1024;
  mixScratch_.resize(size_t{kChunk} * 2);
  while (pendingFrames_ >= 1) {
    const int frames = int(std::min<double>(pendingFrames_, kChunk));
    render(Device(device_), mixScratch_.data(), frames);
    pendingFrames_ -= frames;
  }
#endif
}

int AudioSystem::activeVoices() const {
  return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.busy; }));
}

}  // namespace engine
