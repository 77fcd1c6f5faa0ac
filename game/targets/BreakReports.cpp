#include "game/targets/BreakReports.h"

#include "toolkit/AudioManager.h"
#include "toolkit/AudioTypes.h"

namespace targets {

namespace {

void PlayOnAudioManager(BreakSound pSound, float pVolume, float pPitch) {
  auto* audio = BrellowTools::AudioManager::AudioManager::Instance();
  if (!audio) return;
  if (pSound == BreakSound::Furniture) {
    audio->Play(BrellowTools::AudioManager::SFX_FurnitureBreak::Furniture_Break, pVolume, pPitch);
  } else {
    audio->Play(BrellowTools::AudioManager::SFX_SmallBreak::Small_Object_Break, pVolume, pPitch);
  }
}

}  // namespace

BreakReports& Reports() {
  static BreakReports reports{{}, PlayOnAudioManager};
  return reports;
}

bool ReportPropBroken() {
  const auto& f = Reports().propBroken;
  return f ? f() : false;
}

void PlayBreakSound(BreakSound pSound, float pVolume, float pPitch) {
  if (const auto& f = Reports().playSound) f(pSound, pVolume, pPitch);
}

}  // namespace targets
