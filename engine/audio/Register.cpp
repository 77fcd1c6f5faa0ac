/*
 * Ties each audio component type to the string that names it in data.
 */
#include "engine/audio/Register.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Component.h"

namespace engine {

void RegisterAudio() {
  RegisterComponent<SoundPlayer>("SoundPlayer");
  RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace engine
