/*
 * Plays a clip through an OpenAL source borrowed from the audio system. The voice keeps its own
 * copy of the settings, so they can be made before Play, and Apply passes them on while it holds a
 * slot. A slot is held by index and generation together; because it can go to another voice,
 * methods check Owns before using it.
 */
#include "engine/audio/Voice.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

Voice::Voice(AudioSystem* system) : system_(system != nullptr ? system : AudioSystem::CurrentOrNull()) {
  if (system_ != nullptr) system_->Attach(this);
}

Voice::~Voice() {
  if (system_ == nullptr) return;
  Stop();
  system_->Detach(this);
}

bool Voice::Owns() const {
  // slot_ can outlast the loan; a changed generation shows that the slot is no longer this
  // voice's.
  return system_ != nullptr && slot_ >= 0 && system_->slots_[size_t(slot_)].generation == generation_;
}

void Voice::Apply() const {
  if (!Owns()) return;
  AudioSystem::Slot& s = system_->slots_[size_t(slot_)];
  s.loop = loop_;
  s.spatialBlend = spatialBlend_;
  s.position = position_;
  alSourcef(s.source, AL_GAIN, mute_ ? 0.0f : volume_);
  alSourcef(s.source, AL_PITCH, pitch_);
  alSourcei(s.source, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  system_->PlaceSource(s);
}

void Voice::SetClip(std::shared_ptr<const SoundClip> clip) {
  clip_ = std::move(clip);
}

void Voice::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Apply();
}

void Voice::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, 0.05f, 8.0f);
  Apply();
}

void Voice::SetLoop(bool loop) {
  loop_ = loop;
  Apply();
}

void Voice::SetMute(bool mute) {
  mute_ = mute;
  Apply();
}

void Voice::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
  Apply();
}

void Voice::SetPosition(const Vec3& position) {
  position_ = position;
  // Unlike the other setters, this updates only the slot and does not call PlaceSource.
  if (Owns()) system_->slots_[size_t(slot_)].position = position;
}

void Voice::Play() {
  if (system_ == nullptr || !clip_ || clip_->buffer() == 0 || system_->slots_.empty()) return;
  if (!Owns()) {
    slot_ = system_->Acquire(clip_->buffer());
    generation_ = system_->slots_[size_t(slot_)].generation;
  }
  AudioSystem::Slot& s = system_->slots_[size_t(slot_)];
  alSourceStop(s.source);  // a stopped source plays again from the start
  // OpenAL refuses a new buffer on a playing or paused source, so the stop has to come first.
  if (s.buffer != clip_->buffer()) {
    alSourcei(s.source, AL_BUFFER, ALint(clip_->buffer()));
    s.buffer = clip_->buffer();
  }
  s.userPaused = false;
  // Settings made while no slot was held reach the source here, before it starts.
  Apply();
  if (system_->paused()) {
    s.heldByPause = true;  // starts with the resume
  } else {
    s.heldByPause = false;
    alSourcePlay(s.source);
  }
}

void Voice::Stop() {
  // Without the check, a voice that was cut would release a slot now used by another.
  if (Owns()) system_->Release(slot_);
  slot_ = -1;
}

void Voice::Pause() {
  if (!IsPlaying()) return;
  AudioSystem::Slot& s = system_->slots_[size_t(slot_)];
  s.userPaused = true;
  if (!s.heldByPause) alSourcePause(s.source);
  // The user's pause takes over from the global one, so the sound does not start with the resume.
  s.heldByPause = false;
}

void Voice::UnPause() {
  if (!Owns()) return;
  AudioSystem::Slot& s = system_->slots_[size_t(slot_)];
  if (!s.userPaused) return;
  s.userPaused = false;
  // During a global pause the sound is only marked to start with the resume.
  if (system_->paused()) {
    s.heldByPause = true;
  } else {
    alSourcePlay(s.source);
  }
}

bool Voice::IsPlaying() const {
  if (!Owns()) return false;
  const AudioSystem::Slot& s = system_->slots_[size_t(slot_)];
  if (s.userPaused) return false;
  // OpenAL does not report a held source as playing, so this is answered before asking it.
  if (s.heldByPause) return true;
  ALint state = 0;
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool Voice::IsPaused() const {
  return Owns() && system_->slots_[size_t(slot_)].userPaused;
}

}  // namespace engine
