/*
 * Ties the render component types to the name strings under which data refers to them.
 */
#include "engine/render/Register.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRender() {
  // The names are separate string literals, so renaming a class does not change the name it is
  // registered under.
  RegisterComponent<MeshRenderer>("MeshRenderer");
  RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  RegisterComponent<Camera>("Camera");
  RegisterComponent<Light>("Light");
  RegisterComponent<ParticleSystem>("ParticleSystem");
  RegisterComponent<Outline>("Outline");
  RegisterComponent<RenderEnvironment>("RenderEnvironment");
}

}  // namespace engine
