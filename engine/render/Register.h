#pragma once

namespace engine {

/// Registers the render components for loading from data: MeshRenderer, SkinnedMeshRenderer,
/// Camera, Light, ParticleSystem, Outline, RenderEnvironment. Call once at start-up.
void RegisterRender();

}  // namespace engine
