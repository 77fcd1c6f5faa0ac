/*
 * Keeps a registry of enabled players and listeners and carries their settings to the audio side.
 * A player joins g_live when enabled and leaves it when disabled; Play creates its voice on
 * demand, finds the clip by name and starts it. UpdateAll then sends the public fields of the live
 * players again, so a changed field is heard without a setter call. Without a current audio
 * system, Play and UpdateAll return early.
 */
#include "engine/audio/SoundPlayer.h"

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Voice.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// A player's index_ is its position here; OnEnable and OnDisable keep the two in step.
std::vector<SoundPlayer*> g_live;
std::vector<Ref<AudioListener>> g_listeners;  // enabled listeners, the last is the one heard
}  // namespace

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Reflect(Reflector& r) {
  r.Field("clip", clip);
  r.Field("volume", volume);
  r.Field("pitch", pitch);
  r.Field("loop", loop);
  r.Field("mute", mute);
  r.Field("spatialBlend", spatialBlend);
  r.Field("playOnAwake", playOnAwake);
}

void SoundPlayer::OnEnable() {
  index_ = int(g_live.size());
  g_live.push_back(this);
  if (playOnAwake && !clip.empty()) Play();
}

void SoundPlayer::OnDisable() {
  if (voice_) voice_->Stop();
  // Swap-remove keeps unregistering O(1).
  g_live[size_t(index_)] = g_live.back();
  // The moved player must learn its new place: with three live, disabling index 0 moves the player
  // at 2 to 0. If the last one leaves, it is moved onto itself, so index_ is reset only
  // afterwards.
  g_live[size_t(index_)]->index_ = index_;
  g_live.pop_back();
  index_ = -1;
}

void SoundPlayer::SetClip(std::shared_ptr<const SoundClip> c) {
  clip = c ? c->name() : std::string();
  loaded_ = std::move(c);
}

void SoundPlayer::Sync() {
  if (!voice_) return;
  voice_->SetVolume(volume);
  voice_->SetPitch(pitch);
  voice_->SetLoop(loop);
  voice_->SetMute(mute);
  voice_->SetSpatialBlend(spatialBlend);
  voice_->SetPosition(node().position());
}

void SoundPlayer::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("SoundPlayer on '" + object().name() + "' cannot play while it is disabled or inactive");
    return;
  }
  AudioSystem* system = AudioSystem::CurrentOrNull();
  if (system == nullptr) return;  // a run without sound
  // A new audio system (the app restarted sound) needs a new voice; the old one went silent.
  if (!voice_ || voice_->system() != system) voice_ = std::make_unique<Voice>(system);
  // Comparing names notices a changed `clip` field, while a clip given through SetClip stays as
  // long as its name still matches.
  if (!loaded_ || loaded_->name() != clip) loaded_ = clip.empty() ? nullptr : system->GetClip(clip);
  voice_->SetClip(loaded_);
  Sync();
  voice_->Play();
}

void SoundPlayer::Stop() {
  if (voice_) voice_->Stop();
}

void SoundPlayer::Pause() {
  if (voice_) voice_->Pause();
}

void SoundPlayer::UnPause() {
  if (voice_) voice_->UnPause();
}

bool SoundPlayer::IsPlaying() const {
  return voice_ && voice_->IsPlaying();
}

void SoundPlayer::UpdateAll(float) {
  AudioSystem* system = AudioSystem::CurrentOrNull();
  if (system == nullptr) return;
  for (SoundPlayer* p : g_live) p->Sync();
  // Dead references go first, so that back() below is a listener that still exists.
  std::erase_if(g_listeners, [](const Ref<AudioListener>& l) { return !l; });
  if (!g_listeners.empty()) {
    const Node& n = g_listeners.back()->node();
    system->SetListener(n.position(), n.rotation());
  }
}

int SoundPlayer::liveCount() {
  return int(g_live.size());
}

void AudioListener::OnEnable() {
  g_listeners.emplace_back(this);
}

void AudioListener::OnDisable() {
  std::erase_if(g_listeners, [this](const Ref<AudioListener>& l) { return l.Get() == this || !l; });
}

}  // namespace engine
