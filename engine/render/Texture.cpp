#include "engine/render/Texture.h"

namespace engine {

namespace detail {
void (*releaseGpuTexture)(const GpuTexture&) = nullptr;
}

Texture::~Texture() {
  if (gpu_.id != 0 && detail::releaseGpuTexture != nullptr) detail::releaseGpuTexture(gpu_);
}

}  // namespace engine
