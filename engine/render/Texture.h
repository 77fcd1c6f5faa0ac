#pragma once
// A texture: its picture on the CPU (procedural generation, tests) and a lazily made GPU copy.
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// GL name of a texture's GPU copy; used by the renderer only.
struct GpuTexture {
  uint32_t id = 0;
  uint64_t uploadedVersion = 0;
  uint32_t context = 0;  ///< the renderer generation that made the name; stale ones are ignored
};

/// A repeating, mip-mapped RGBA texture. Share through `TexturePtr`; edit `image` then `MarkChanged()`.
class Texture {
 public:
  Texture() = default;
  Texture(std::string name, Image image) : name(std::move(name)), image(std::move(image)) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  std::string name;
  Image image;
  bool repeat = true;   ///< wrap mode: repeat, or clamp to the edge (UI atlases)
  bool smooth = true;   ///< linear filtering with mip maps, or nearest

  /// Bumps the version so the renderer uploads the picture again before its next use.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  GpuTexture& gpu() const { return gpu_; }

 private:
  uint64_t version_ = 1;
  mutable GpuTexture gpu_;
};

using TexturePtr = std::shared_ptr<const Texture>;

namespace detail {
/// Set by the renderer: frees the GL texture of a destroyed texture (main thread).
extern void (*releaseGpuTexture)(const GpuTexture&);
}  // namespace detail

}  // namespace engine
