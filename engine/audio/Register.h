#pragma once

namespace engine {

/// Registers SoundPlayer and AudioListener for loading from scene and template data. Once at start-up.
void RegisterAudio();

}  // namespace engine
