#pragma once
// A texture: its picture on the CPU (procedural generation, tests) and a lazily made GPU copy.
#include <functional>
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
  /// A texture whose picture is made by `make` the first time pixels() is read: a run that never
  /// draws it (headless) never pays for it, and a window can make it ahead of use (MakePixels).
  Texture(std::string name, std::function<Image()> make) : name(std::move(name)), make_(std::move(make)) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  std::string name;
  /// The picture as set; a texture made on first use holds it only once pixels() ran.
  mutable Image image;
  bool repeat = true;   ///< wrap mode: repeat, or clamp to the edge (UI atlases)
  bool smooth = true;   ///< linear filtering with mip maps, or nearest

  /// The picture, made now if it was still pending. O(1) once made; the first call costs the
  /// generator's time. Main thread only.
  const Image& pixels() const {
    MakePixels();
    return image;
  }
  /// Makes a pending picture; false when there was nothing left to make.
  bool MakePixels() const;
  bool pending() const { return static_cast<bool>(make_); }

  /// Bumps the version so the renderer uploads the picture again before its next use.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  GpuTexture& gpu() const { return gpu_; }

 private:
  mutable std::function<Image()> make_;
  uint64_t version_ = 1;
  mutable GpuTexture gpu_;
};

using TexturePtr = std::shared_ptr<const Texture>;

namespace detail {
/// Set by the renderer: frees the GL texture of a destroyed texture (main thread).
extern void (*releaseGpuTexture)(const GpuTexture&);
}  // namespace detail

}  // namespace engine
