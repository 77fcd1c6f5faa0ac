#include "engine/render/Texture.h"

namespace engine {

namespace detail {
void (*releaseGpuTexture)(const GpuTexture&) = nullptr;
}

bool Texture::MakePixels() const {
  if (!make_) return false;
  auto make = std::move(make_);
  make_ = nullptr;
  image = make();
  return true;
}

Texture::~Texture() {
  if (gpu_.id != 0 && detail::releaseGpuTexture != nullptr) detail::releaseGpuTexture(gpu_);
}

}  // namespace engine
