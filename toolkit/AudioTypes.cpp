/*
 * Finds the name of an enumeration value by using the value as an index into a table. Each table
 * must therefore keep the order of its enumeration, and the sound names must equal what
 * AudioData::ID returns.
 */
#include "toolkit/AudioTypes.h"

namespace BrellowTools::AudioManager {
namespace {
template <size_t N, class E>
std::string_view NameIn(const std::string_view (&names)[N], E value) {
  const auto i = static_cast<int32_t>(value);
  // A value outside the table gives an empty view, which AudioManager::PlayEnumName reports as not
  // found.
  return i >= 0 && static_cast<size_t>(i) < N ? names[i] : std::string_view();
}
constexpr std::string_view kExplosion[] = {"Explosion"};
constexpr std::string_view kFurniture[] = {"Furniture_Break"};
constexpr std::string_view kSmall[] = {"Small_Object_Break"};
// Value 0 is Throw_Heavy and 2 is Throw_Medium.
constexpr std::string_view kThrow[] = {"Throw_Heavy", "Throw_Light", "Throw_Medium"};
}  // namespace

std::string_view AudioEnumName(SFX_Explosion pValue) {
  return NameIn(kExplosion, pValue);
}
std::string_view AudioEnumName(SFX_FurnitureBreak pValue) {
  return NameIn(kFurniture, pValue);
}
std::string_view AudioEnumName(SFX_SmallBreak pValue) {
  return NameIn(kSmall, pValue);
}
std::string_view AudioEnumName(SFX_Impact pValue) {
  return NameIn(kSFX_ImpactNames, pValue);
}
std::string_view AudioEnumName(SFX_Throw pValue) {
  return NameIn(kThrow, pValue);
}
std::string_view ChannelName(Channels pChannel) {
  return NameIn(kChannelsNames, pChannel);
}

}  // namespace BrellowTools::AudioManager
