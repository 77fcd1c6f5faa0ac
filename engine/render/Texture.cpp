/*
 * Finishes a lazily generated picture, keeping its maker until the last step, and hands the GPU
 * copy to a renderer-set hook on destruction.
 */
#include "engine/render/Texture.h"

namespace engine {

namespace detail {
void (*releaseGpuTexture)(const GpuTexture&) = nullptr;
}

bool Texture::MakePixels(double budgetSeconds) const {
  if (!maker_) return true;
  if (!maker_->Advance(budgetSeconds)) return false;
  image = maker_->Take();
  maker_.reset();
  return true;
}

Texture::~Texture() {
  if (gpu_.id != 0 && detail::releaseGpuTexture != nullptr) detail::releaseGpuTexture(gpu_);
}

}  // namespace engine
