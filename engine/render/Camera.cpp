/*
 * Lists a camera's fields for reflection and builds the view its point conversions use. View
 * copies the node's pose on each call, so a stored CameraView does not follow later movement.
 */
#include "engine/render/Camera.h"

#include "engine/render/DisplaySize.h"
#include "engine/scene/Node.h"
#include "engine/scene/Reflect.h"

namespace engine {

void Camera::Reflect(Reflector& r) {
  r.Field("fieldOfView", fieldOfView);
  r.Field("nearClipPlane", nearClipPlane);
  r.Field("farClipPlane", farClipPlane);
  r.Field("backgroundColor", backgroundColor);
  r.Field("depth", depth);
}

Camera* Camera::main() {
  // The cast also gives null when the source is not a Camera.
  return dynamic_cast<Camera*>(Renderer::MainCamera());
}

CameraView Camera::View(const Vec2& pixelSize) const {
  CameraView v;
  v.position = node().position();
  v.rotation = node().rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  v.pixelSize = pixelSize;
  return v;
}

CameraView Camera::View() const {
  return View(DisplaySize::Current().size);
}

}  // namespace engine
