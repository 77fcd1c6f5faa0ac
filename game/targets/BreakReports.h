#pragma once
// Where a prop's break is reported: the level manager (counting it towards the level) and the audio
// manager (the break sound). Those managers sit above the props, so the level manager installs both
// receivers when it wakes instead of the props reaching up into their code; tests install recorders.
#include <functional>

namespace targets {

/// The sound a prop asks for: a furniture break, a small-object break, or a hit it survived.
enum class BreakSound { Furniture, SmallObject, Hit };

struct BreakReports {
  /// A prop of the level broke; answers whether the level counted it (only while playing).
  std::function<bool()> propBroken;
  /// Plays a break sound at a linear volume in [0, 1]; pitch 999 keeps the sound's own pitch.
  std::function<void(BreakSound, float, float)> playSound;
};

/// The installed receivers (empty ones ignore the report). Main thread only.
BreakReports& Reports();

/// Reports a break of a prop of the level; false when nobody counted it.
bool ReportPropBroken();
/// Asks for a break sound.
void PlayBreakSound(BreakSound pSound, float pVolume, float pPitch);

}  // namespace targets
