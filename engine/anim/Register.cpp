/*
 * Ties the data name "Animator" to the component type Animator.
 */
#include "engine/anim/Register.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace engine {

void RegisterAnim() {
  RegisterComponent<Animator>("Animator");
}

}  // namespace engine
