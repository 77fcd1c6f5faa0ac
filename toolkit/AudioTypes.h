#pragma once
// The sound enumerations the game asks the audio manager for. Only a value's name matters: it is
// the identifier of the sound asset that plays (its name with spaces as "_").
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>

namespace BrellowTools::AudioManager {

// The game's own additions after the toolkit's five: the interface's sounds and the music.
enum class Channels : int32_t {
  SFX_Explosion = 0,
  SFX_FurnitureBreak = 1,
  SFX_SmallBreak = 2,
  SFX_Impact = 3,
  SFX_Throw = 4,
  SFX_UI = 5,
  Music = 6
};
inline constexpr std::string_view kChannelsNames[] = {
    "SFX_Explosion", "SFX_FurnitureBreak", "SFX_SmallBreak", "SFX_Impact", "SFX_Throw", "SFX_UI", "Music"};

enum class SFX_Explosion : int32_t { Explosion = 0 };
enum class SFX_FurnitureBreak : int32_t { Furniture_Break = 0 };
enum class SFX_SmallBreak : int32_t { Small_Object_Break = 0 };
// A thrown object's landing: the plain thud, or the sound of what the object is made of.
enum class SFX_Impact : int32_t {
  Impact = 0,
  Impact_Metal = 1,
  Impact_Wood = 2,
  Impact_Stone = 3,
  Impact_Plastic = 4,
  Impact_Rubber = 5,
  Impact_Soft = 6,
  Impact_Squelch = 7,
  Impact_Ceramic = 8,
  Prop_Hit = 9  ///< a prop struck and still standing
};
inline constexpr std::string_view kSFX_ImpactNames[] = {
    "Impact",        "Impact_Metal", "Impact_Wood",    "Impact_Stone",   "Impact_Plastic",
    "Impact_Rubber", "Impact_Soft",  "Impact_Squelch", "Impact_Ceramic", "Prop_Hit"};
enum class SFX_Throw : int32_t { Throw_Heavy = 0, Throw_Light = 1, Throw_Medium = 2 };

enum class ShuffleModes : int32_t { Order = 0, Random = 1, RandomWithoutRepetitions = 2 };
inline constexpr std::string_view kShuffleModesNames[] = {"Order", "Random", "RandomWithoutRepetitions"};

/// The name of a sound value; "" for a number outside its enumeration.
std::string_view AudioEnumName(SFX_Explosion pValue);
std::string_view AudioEnumName(SFX_FurnitureBreak pValue);
std::string_view AudioEnumName(SFX_SmallBreak pValue);
std::string_view AudioEnumName(SFX_Impact pValue);
std::string_view AudioEnumName(SFX_Throw pValue);
std::string_view ChannelName(Channels pChannel);

/// The enumerations the manager accepts as sound requests.
template <class E>
concept AudioEnum = requires(E e) {
  { AudioEnumName(e) } -> std::same_as<std::string_view>;
};

}  // namespace BrellowTools::AudioManager
