#pragma once

namespace engine {

/// Registers Animator for loading from data. Once at start-up.
void RegisterAnim();

}  // namespace engine
