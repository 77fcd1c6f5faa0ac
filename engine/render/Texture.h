#pragma once
// A texture: its picture on the CPU (procedural generation, tests) and a lazily made GPU copy.
#include <limits>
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

/// Makes a picture in steps (procedural generation spread over frames). Main thread only.
class PictureMaker {
 public:
  virtual ~PictureMaker() = default;
  /// Works for up to `budgetSeconds` (at least one step); true once the picture is whole.
  virtual bool Advance(double budgetSeconds) = 0;
  /// The whole picture, finished now if steps were left; called once.
  virtual Image Take() = 0;
};

/// A repeating, mip-mapped RGBA texture. Share through `TexturePtr`; edit `image` then `MarkChanged()`.
class Texture {
 public:
  Texture() = default;
  Texture(std::string pName, Image pImage) : name(std::move(pName)), image(std::move(pImage)) {}
  /// A texture whose picture `maker` makes when pixels() is first read: a run that never draws it
  /// (headless) never pays for it, and a window makes it ahead of use, a slice a frame (MakePixels).
  Texture(std::string pName, std::unique_ptr<PictureMaker> pMaker)
      : name(std::move(pName)), maker_(std::move(pMaker)) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  std::string name;
  /// The picture as set; a texture made on first use holds it only once pixels() ran.
  mutable Image image;
  bool repeat = true;  ///< wrap mode: repeat, or clamp to the edge (UI atlases)
  bool smooth = true;  ///< linear filtering with mip maps, or nearest
  /// An interface atlas: texels whose v (GL's, 0 at the bottom row) is below this hold a signed
  /// distance in alpha (0.5 on the edge), `fieldSpread` texels from alpha 0 to 1. 0: none.
  float fieldBelowV = 0;
  float fieldSpread = 0;

  /// The picture, made now if it was still pending. O(1) once made; the first call costs the
  /// generator's time. Main thread only.
  const Image& pixels() const {
    if (maker_) MakePixels(std::numeric_limits<double>::infinity());
    return image;
  }
  /// Works on a pending picture for up to `budgetSeconds`; true once it is whole (or was already).
  bool MakePixels(double budgetSeconds) const;
  bool pending() const { return maker_ != nullptr; }

  /// Bumps the version so the renderer uploads the picture again before its next use.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  GpuTexture& gpu() const { return gpu_; }

 private:
  mutable std::unique_ptr<PictureMaker> maker_;
  uint64_t version_ = 1;
  mutable GpuTexture gpu_;
};

using TexturePtr = std::shared_ptr<const Texture>;

namespace detail {
/// Set by the renderer: frees the GL texture of a destroyed texture (main thread).
extern void (*releaseGpuTexture)(const GpuTexture&);
}  // namespace detail

}  // namespace engine
