/*
 * Turns a request for a sound into playback on one of a fixed set of players. Awake builds the
 * pools and copies the sound data, so it has to run before a request can succeed. A request is
 * resolved to an AudioData, takes the front player of that sound's channel and ends in PlayOn,
 * which writes the player's settings and starts it. Pausing, stopping, volume and muting walk one
 * flat list of players instead of the pools, so a positioned player is reached only once it is
 * registered there.
 */
#include "toolkit/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/World.h"

namespace BrellowTools::AudioManager {

// ---------------------------------------------------------------- AudioData

std::string AudioData::ID() const {
  std::string id = name;
  std::replace(id.begin(), id.end(), ' ', '_');
  return id;
}

// Must apply the same replacement as ID(). The name "Throw Heavy" matches "Throw_Heavy" but not
// "Throw Heavy", because a space in the name is compared as an underscore.
bool AudioData::HasID(std::string_view pID) const {
  if (pID.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if ((name[i] == ' ' ? '_' : name[i]) != pID[i]) return false;
  }
  return true;
}

void AudioData::OnEnable() {
  _currentAudioClipIndex = 0;
  // The draw pool is a copy, so drawing clips never alters the configured list. Without this call
  // the pool is empty and RandomWithoutRepetitions would keep returning the first clip.
  _availableAudioClips = audioClips;
  _previousAudioClip.clear();
}

std::string AudioData::NextClip(const std::string& pCurrent) {
  if (!multi) return audioClip;
  if (audioClips.empty()) return pCurrent;
  switch (shuffleMode) {
    case ShuffleModes::Order: {
      // The index is kept between plays while the list is a public field, so it is checked again
      // before use.
      if (_currentAudioClipIndex < 0 || static_cast<size_t>(_currentAudioClipIndex) >= audioClips.size()) {
        _currentAudioClipIndex = 0;
      }
      std::string clip = audioClips[static_cast<size_t>(_currentAudioClipIndex)];
      // Three clips give 0, 1, 2, 0 and so on.
      _currentAudioClipIndex = (_currentAudioClipIndex + 1) % static_cast<int32_t>(audioClips.size());
      return clip;
    }
    case ShuffleModes::Random:
      return audioClips[static_cast<size_t>(
          engine::Random::Shared().Range(0, static_cast<int>(audioClips.size())))];
    case ShuffleModes::RandomWithoutRepetitions: {
      // A single clip has nothing to alternate with; the pool would otherwise run dry.
      if (_availableAudioClips.empty())
        return _previousAudioClip.empty() ? audioClips.front() : _previousAudioClip;
      const size_t i = static_cast<size_t>(
          engine::Random::Shared().Range(0, static_cast<int>(_availableAudioClips.size())));
      std::string clip = _availableAudioClips[i];
      _availableAudioClips.erase(_availableAudioClips.begin() + static_cast<std::ptrdiff_t>(i));
      // The previous clip goes back only after the draw, so it could not be picked this time. With
      // A, B and C: drawing B leaves A and C; if C comes next, the pool becomes A and B.
      if (!_previousAudioClip.empty()) _availableAudioClips.push_back(_previousAudioClip);
      _previousAudioClip = clip;
      return clip;
    }
  }
  return pCurrent;
}

void AudioData::Reflect(engine::Reflector& r) {
  r.Field("name", name);
  r.Field("multi", multi);
  r.Field("audioClip", audioClip);
  r.Enum("shuffleMode", shuffleMode, kShuffleModesNames);
  r.Field("audioClips", audioClips);
  r.Enum("channel", channel, kChannelsNames);
  r.Field("playOnAwake", playOnAwake);
  r.Field("loop", loop);
  r.Field("volumeRatio", volumeRatio);
  r.Field("volume", volume);
  r.Field("pitch", pitch);
  r.Field("spatialBlend", spatialBlend);
}

void ChannelData::Reflect(engine::Reflector& r) {
  r.Field("name", name);
  r.Field("maxAudioSources", maxAudioSources);
  r.Field("canOverride", canOverride);
  r.Field("audioDataList", audioDataList);
}

// ---------------------------------------------------------------- AudioObject

void AudioObject::Reflect(engine::Reflector& r) {
  r.Field("canOverride", canOverride);
  r.Enum("channel", channel, kChannelsNames);
  r.Field("audioDataId", audioDataId);
}

void AudioObject::Awake() {
  _audioSource = object().GetComponent<engine::SoundPlayer>();
}

void AudioObject::Start() {
  // Pooled players have no audioDataId and stop here, having been registered by the manager's
  // Awake. A player that was already given a sound before its Start keeps it.
  if (audioDataId.empty() || currentAudioData) return;
  AudioManager* manager = AudioManager::Instance();
  if (!manager) return;
  if (AudioData* data = manager->Find(audioDataId)) {
    currentAudioData = data;
    // Mute selects players by this field, so it has to follow the sound's channel rather than keep
    // the default.
    channel = data->channel;
    manager->AddAudioObject(*this);
  } else {
    engine::Log::Error("(AudioObject) " + audioDataId + " AudioData was not found.");
  }
}

engine::SoundPlayer* AudioObject::audioSource() const {
  return _audioSource.Get();
}

// ---------------------------------------------------------------- AudioManager

void AudioManager::Reflect(engine::Reflector& r) {
  r.Field("globalVolume", globalVolume);
  r.Field("channelsData", channelsData);
}

void AudioManager::Awake() {
  Singleton::Awake();
  if (isDestroying() || object().isDestroying()) return;  // a second copy, on its way out
  engine::World& world = engine::World::Current();
  for (ChannelData& data : channelsData) {
    Channel channel;
    bool known = false;
    for (size_t i = 0; i < std::size(kChannelsNames); ++i) {
      if (kChannelsNames[i] == data.name) {
        channel.channel = static_cast<Channels>(i);
        known = true;
      }
    }
    if (!known) {
      engine::Log::Error("(AudioManager) unknown channel \"" + data.name + "\": its sounds cannot play.");
      // Skips the sound list too, so Find does not know these sounds and requests for them are
      // logged as not found.
      continue;
    }
    engine::SceneObject* channelNode = world.CreateObject(data.name, &node());
    // A configured 0 or negative count still gives one player, so a known channel never has an
    // empty pool.
    const int count = std::clamp(data.maxAudioSources, 1, 999);
    for (int i = 1; i <= count; ++i) {
      engine::SceneObject* playerNode =
          world.CreateObject(data.name + "_" + std::to_string(i), &channelNode->node());
      auto* player = playerNode->AddComponent<engine::SoundPlayer>();
      player->playOnAwake = false;
      auto* audioObject = playerNode->AddComponent<AudioObject>();
      audioObject->canOverride = data.canOverride;
      audioObject->channel = channel.channel;
      // Each player is held twice: the channel's deque sets the play order, the flat list serves
      // volume, mute and stop.
      channel.audioObjects.emplace_back(audioObject);
      _allAudioObjects.emplace_back(audioObject);
    }
    _channels.push_back(std::move(channel));
    // Play picks the pool from the sound's own channel field, not from the channel it is listed
    // under here.
    for (const AudioData& audio : data.audioDataList) {
      _allAudioData.push_back(std::make_unique<AudioData>(audio));
      _allAudioData.back()->OnEnable();
    }
  }
  // Every clip is made now, at start-up: the first hit or break of a session then plays a clip that
  // is ready, without reading and synthesising its sound in a frame of play.
  if (engine::AudioSystem* audio = engine::AudioSystem::CurrentOrNull()) {
    for (const auto& data : _allAudioData) {
      if (!data->audioClip.empty()) audio->GetClip(data->audioClip);
      for (const std::string& clip : data->audioClips)
        if (!clip.empty()) audio->GetClip(clip);
    }
  }
}

// Linear search in scene order; when two sounds share an identifier, the first one is found.
AudioData* AudioManager::Find(std::string_view pID) const {
  for (const auto& data : _allAudioData) {
    if (data->HasID(pID)) return data.get();
  }
  return nullptr;
}

void AudioManager::PlayEnumName(std::string_view pName, float pVolume, float pPitch) {
  // An enumeration value outside its name table arrives as an empty name and is treated as not
  // found, without a search.
  AudioData* data = pName.empty() ? nullptr : Find(pName);
  if (!data) {
    engine::Log::Error("(Play) " + std::string(pName) +
                       " AudioData was not found or is not an audio enum value.");
    return;
  }
  Play(*data, pVolume, pPitch);
}

void AudioManager::Play(std::string_view pID, float pVolume, float pPitch) {
  AudioData* data = Find(pID);
  if (!data) {
    engine::Log::Error("(Play) " + std::string(pID) + " AudioData was not found.");
    return;
  }
  Play(*data, pVolume, pPitch);
}

void AudioManager::Play(AudioData& pAudioData, float pVolume, float pPitch) {
  Channel* channel = nullptr;
  for (Channel& c : _channels) {
    // The search does not stop at a match, so if a channel was configured twice the last pool is
    // used.
    if (c.channel == pAudioData.channel) channel = &c;
  }
  if (!channel || channel->audioObjects.empty()) {
    engine::Log::Error("(Play) " + pAudioData.ID() + " AudioData was not found.");
    return;
  }
  // The next player goes to the back of the pool, turned in place (the list's blocks stay).
  engine::Ref<AudioObject> next = channel->audioObjects.front();
  // With players 1, 2, 3 this plays 1 and leaves 2, 3, 1. The turn passes on whether or not the
  // player is still busy, so a full pool reuses the one started longest ago.
  std::rotate(channel->audioObjects.begin(), channel->audioObjects.begin() + 1, channel->audioObjects.end());
  if (AudioObject* object = next.Get()) PlayOn(*object, pAudioData, pVolume, pPitch);
  if (pAudioData.spatialBlend != 0) {
    engine::Log::Warning(
        "You are currently playing a spatialized audio (" + pAudioData.ID() +
        ") without using the method \"PlaySpatialized\" which can result in weird and unwanted "
        "audio behaviours.");
  }
}

void AudioManager::PlaySpatialized(std::string_view pID, AudioObject& pAudioObject, float pVolume,
                                   float pPitch) {
  AudioData* data = Find(pID);
  if (!data) {
    engine::Log::Error("(PlaySpatialized) " + std::string(pID) + " AudioData was not found.");
    return;
  }
  PlaySpatialized(*data, pAudioObject, pVolume, pPitch);
}

void AudioManager::PlaySpatialized(AudioData& pAudioData, AudioObject& pAudioObject, float pVolume,
                                   float pPitch) {
  PlayOn(pAudioObject, pAudioData, pVolume, pPitch);
}

void AudioManager::PlayOn(AudioObject& pObject, AudioData& pAudioData, float pVolume, float pPitch) {
  // The first spatial sound on a player registers it, so that volume, mute and stop reach it.
  // Pooled players are already listed, and AddAudioObject ignores the repeat.
  if (!pObject.currentAudioData && pAudioData.spatialBlend != 0) {
    pObject.channel = pAudioData.channel;
    AddAudioObject(pObject);
  }
  pObject.currentAudioData = &pAudioData;
  engine::SoundPlayer* source = pObject.audioSource();
  if (!source) {
    engine::Log::Error("there is no sound player on \"" + pObject.name() +
                       "\" AudioObject. Can't play audio.");
    return;
  }
  // A player that may not be overridden lets the same clip finish instead of restarting it. The
  // test comes before NextClip so that a skipped play does not advance the shuffle state.
  if (!pObject.canOverride && source->clip == pAudioData.audioClip && source->IsPlaying()) return;
  source->clip = pAudioData.NextClip(source->clip);
  // Only the exact marker value selects the sound's own setting; a requested 0 stays 0.
  const float base = pVolume == kOwnSetting ? pAudioData.volume : pVolume;
  // Stored without the ratio and global volume, so ChangeVolume can recompute the result from it.
  pObject._baseVolume = base;
  // A loud clip's ratio may lift a quiet request above 1: the player cannot go louder than full.
  source->volume = std::min(base * pAudioData.volumeRatio * globalVolume, 1.0f);
  source->pitch = pPitch == kOwnSetting ? pAudioData.pitch : pPitch;
  source->playOnAwake = pAudioData.playOnAwake;
  source->loop = pAudioData.loop;
  source->spatialBlend = pAudioData.spatialBlend;
  engine::Trace::Line("sound")
      .Str("id", pAudioData.ID())
      .Num("volume", source->volume)
      .Num("pitch", source->pitch)
      .Emit();
  source->Play();
}

void AudioManager::ForSound(std::string_view pID, Action pAction) {
  for (auto& ref : _allAudioObjects) {
    AudioObject* object = ref.Get();
    // A player keeps its currentAudioData after the sound ends, so this matches the last sound
    // given to it, playing or not.
    if (!object || !object->currentAudioData || object->currentAudioData->ID() != pID) continue;
    engine::SoundPlayer* source = object->audioSource();
    if (!source) continue;
    switch (pAction) {
      case Action::Pause:
        source->Pause();
        break;
      case Action::Resume:
        source->UnPause();
        break;
      case Action::Stop:
        source->Stop();
        break;
    }
  }
}

void AudioManager::StopAll() {
  for (auto& ref : _allAudioObjects) {
    if (AudioObject* object = ref.Get(); object && object->audioSource()) object->audioSource()->Stop();
  }
}

void AudioManager::ChangeVolume(float pVolume) {
  globalVolume = std::clamp(pVolume, 0.0f, 1.0f);
  for (auto& ref : _allAudioObjects) {
    AudioObject* object = ref.Get();
    if (!object || !object->currentAudioData || !object->audioSource()) continue;
    // Idle players need no update, since PlayOn applies the current global volume at their next
    // play.
    if (!object->audioSource()->IsPlaying()) continue;
    // Recomputed from the stored base rather than from the player's present volume, so repeated
    // changes do not compound: base 0.5 and ratio 1 give 0.25 at global 0.5, and 0.5 again at
    // global 1.
    object->audioSource()->volume =
        std::min(object->_baseVolume * object->currentAudioData->volumeRatio * globalVolume, 1.0f);
  }
}

void AudioManager::Mute(Channels pChannel, bool pMute) {
  for (auto& ref : _allAudioObjects) {
    AudioObject* object = ref.Get();
    // The flag lives on the player and PlayOn does not touch it, so it lasts from one sound to the
    // next until it is changed here or in MuteAllChannels.
    if (object && object->channel == pChannel && object->audioSource()) object->audioSource()->mute = pMute;
  }
}

void AudioManager::MuteAllChannels(bool pMute) {
  for (auto& ref : _allAudioObjects) {
    if (AudioObject* object = ref.Get(); object && object->audioSource()) object->audioSource()->mute = pMute;
  }
}

void AudioManager::AddAudioObject(AudioObject& pAudioObject) {
  for (auto& ref : _allAudioObjects) {
    // The same player can arrive from both Start and PlayOn, so identity is checked by address.
    if (ref.Get() == &pAudioObject) return;
  }
  _allAudioObjects.emplace_back(&pAudioObject);
}

void RegisterAudioManagerComponents() {
  engine::RegisterComponent<AudioManager>("AudioManager");
  engine::RegisterComponent<AudioObject>("AudioObject");
}

}  // namespace BrellowTools::AudioManager
