#pragma once
// Short sounds on named channels. Each channel owns a fixed pool of sound players used in turn (the
// least recently used one plays next), so many impacts and breaks can sound at once without
// creating players during play. Game code asks for a sound by an enumeration value whose name is
// the sound's identifier: AudioManager::Instance()->Play(SFX_Impact::Impact, 0.4f, 999).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"
#include "toolkit/AudioTypes.h"
#include "toolkit/Singleton.h"

namespace engine {
class SoundPlayer;
}

namespace BrellowTools::AudioManager {

/// A volume or pitch argument meaning "the sound's own setting".
inline constexpr float kOwnSetting = 999.0f;

/// One sound: its clip (or clips with a shuffle rule), channel and player settings. Design data,
/// written in the scene under its channel; the clip names are sound assets (assets/sounds/NAME.json).
struct AudioData {
  std::string name;  ///< asset name; spaces allowed ("Furniture Break")
  bool multi = false;
  std::string audioClip;
  ShuffleModes shuffleMode = ShuffleModes::Order;
  std::vector<std::string> audioClips;
  Channels channel = Channels::SFX_Impact;
  bool playOnAwake = false;
  bool loop = false;
  float volumeRatio = 1;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;

  /// The identifier requests use: `name` with every space replaced by "_".
  std::string ID() const;
  /// Whether `pID` is this sound's identifier; compares in place, so a lookup in play builds no string.
  bool HasID(std::string_view pID) const;
  /// Back to the loaded state: first clip next in order, every clip available to draw.
  void OnEnable();
  /// The clip the next play uses, advancing the shuffle state; `pCurrent` is kept for unknown modes.
  std::string NextClip(const std::string& pCurrent);
  void Reflect(engine::Reflector& r);

  int32_t _currentAudioClipIndex = 0;
  std::vector<std::string> _availableAudioClips;
  std::string _previousAudioClip;
};

/// A channel as the scene describes it.
struct ChannelData {
  std::string name;  ///< a `Channels` name; also names the channel's node
  int32_t maxAudioSources = 4;
  bool canOverride = true;
  std::vector<AudioData> audioDataList;
  void Reflect(engine::Reflector& r);
};

class AudioObject;

/// A channel's pool, in play order (front = next).
struct Channel {
  Channels channel = Channels::SFX_Impact;
  std::deque<engine::Ref<AudioObject>> audioObjects;
};

/// A pooled (or positioned) player: the node's sound player plus what it last played.
class AudioObject : public engine::Component {
 public:
  /// The sound it last played: one the manager holds (or the caller's own asset given to a play).
  AudioData* currentAudioData = nullptr;
  bool canOverride = true;
  Channels channel = Channels::SFX_Impact;
  /// A positioned player placed in the scene names its sound here; it registers when it starts.
  std::string audioDataId;

  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void Start() override;
  engine::SoundPlayer* audioSource() const;
  float baseVolume() const { return _baseVolume; }

 private:
  friend class AudioManager;
  engine::Ref<engine::SoundPlayer> _audioSource;
  float _baseVolume = 1;
};

class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr std::string_view singletonTypeName = "BrellowTools.AudioManager.AudioManager";

  float globalVolume = 1;
  std::vector<ChannelData> channelsData;

  void Reflect(engine::Reflector& r) override;
  /// Registers, then builds every channel's pool (1 to 999 players each) and the sound list.
  void Awake() override;

  /// Plays the sound whose identifier is the value's name; 999 volume or pitch = the sound's own.
  template <AudioEnum E>
  void Play(E pAudioEnumValue, float pVolume = kOwnSetting, float pPitch = kOwnSetting) {
    PlayEnumName(AudioEnumName(pAudioEnumValue), pVolume, pPitch);
  }
  /// Plays the sound with that identifier (logs when there is none).
  void Play(std::string_view pID, float pVolume = kOwnSetting, float pPitch = kOwnSetting);
  /// Plays `pAudioData` on the next player of its channel.
  void Play(AudioData& pAudioData, float pVolume = kOwnSetting, float pPitch = kOwnSetting);

  /// Plays on a given (positioned) player instead of the channel pool.
  template <AudioEnum E>
  void PlaySpatialized(E pAudioEnumValue, AudioObject& pAudioObject, float pVolume = kOwnSetting,
                       float pPitch = kOwnSetting) {
    PlaySpatialized(AudioEnumName(pAudioEnumValue), pAudioObject, pVolume, pPitch);
  }
  void PlaySpatialized(std::string_view pID, AudioObject& pAudioObject, float pVolume = kOwnSetting,
                       float pPitch = kOwnSetting);
  void PlaySpatialized(AudioData& pAudioData, AudioObject& pAudioObject, float pVolume = kOwnSetting,
                       float pPitch = kOwnSetting);

  /// Pause, resume or stop the players now holding that sound.
  template <AudioEnum E>
  void Pause(E pValue) {
    ForSound(AudioEnumName(pValue), Action::Pause);
  }
  template <AudioEnum E>
  void Resume(E pValue) {
    ForSound(AudioEnumName(pValue), Action::Resume);
  }
  template <AudioEnum E>
  void Stops(E pValue) {
    ForSound(AudioEnumName(pValue), Action::Stop);
  }
  void Stop(std::string_view pID) { ForSound(pID, Action::Stop); }
  void Stop(const AudioData& pAudioData) { ForSound(pAudioData.ID(), Action::Stop); }
  void StopAll();

  /// `globalVolume` = pVolume clamped to 0..1; players still playing are rescaled.
  void ChangeVolume(float pVolume);
  /// Mutes or unmutes every registered player of one channel (also for sounds started later).
  void Mute(Channels pChannel, bool pMute);
  /// Mutes or unmutes every registered player.
  void MuteAllChannels(bool pMute);
  /// Registers a player for muting and volume changes (once).
  void AddAudioObject(AudioObject& pAudioObject);

  /// The sound with that identifier, or null.
  AudioData* Find(std::string_view pID) const;
  const std::vector<Channel>& channels() const { return _channels; }
  const std::vector<engine::Ref<AudioObject>>& allAudioObjects() const { return _allAudioObjects; }

 private:
  enum class Action { Pause, Resume, Stop };
  void PlayEnumName(std::string_view pName, float pVolume, float pPitch);
  void PlayOn(AudioObject& pObject, AudioData& pAudioData, float pVolume, float pPitch);
  void ForSound(std::string_view pID, Action pAction);

  std::vector<Channel> _channels;
  // The sounds as they were at wake, each in storage of its own: `Find` and the players'
  // `currentAudioData` keep pointing at them however `channelsData` changes later.
  std::vector<std::unique_ptr<AudioData>> _allAudioData;
  std::vector<engine::Ref<AudioObject>> _allAudioObjects;
};

/// Registers AudioManager and AudioObject for loading from scene data.
void RegisterAudioManagerComponents();

}  // namespace BrellowTools::AudioManager
