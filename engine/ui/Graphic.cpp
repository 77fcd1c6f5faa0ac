/*
 * Names the authored fields of a graphic for the reflector.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Reflect(Reflector& r) {
  r.Field("color", color);
  r.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
