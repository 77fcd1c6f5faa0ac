/*
 * Holds pictures as tightly packed RGBA bytes and moves them to and from PNG files. Get and Set
 * use the same offset formula, and colours pass through Rgba8, which converts between float
 * channels and bytes. WritePng feeds libpng one row at a time, while ReadPng uses its simplified
 * API and fills the whole buffer in one call.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

// The cast comes first so the whole product is computed in size_t; a large picture would overflow
// int.
Image::Image(int w, int h, const Color& fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
  const Rgba8 c = Rgba8::From(fill);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
  }
}

Color Image::Get(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  // With width 10, the pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return Rgba8{p[0], p[1], p[2], p[3]}.ToColor();
}

void Image::Set(int x, int y, const Color& c) {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  const Rgba8 k = Rgba8::From(c);
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = k.r;
  p[1] = k.g;
  p[2] = k.b;
  p[3] = k.a;
}

void Image::FlipVertically() {
  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width) * 4;
  // Half the height is enough, and an odd middle row stays put: height 5 swaps rows 0 and 4, then
  // 1 and 3.
  for (std::ptrdiff_t y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (height - 1 - y) * row);
  }
}

bool WritePng(const std::string& path, const Image& image) {
  if (image.Empty()) {
    Log::Error("WritePng: empty image for '" + path + "'");
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    Log::Error("WritePng: cannot open '" + path + "' for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in the calls below also
  // ends up in this branch. The null tests must come first because png_jmpbuf needs a live struct.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    Log::Error("WritePng: libpng failed writing '" + path + "'");
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(&image.pixels[static_cast<size_t>(y) * image.width * 4]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

Image ReadPng(const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    Log::Error("ReadPng: cannot read '" + path + "': " + img.message);
    return {};
  }
  // The format must be set before the buffer is sized, since PNG_IMAGE_SIZE is computed from it.
  img.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.pixels.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
    Log::Error("ReadPng: bad PNG data in '" + path + "': " + img.message);
    png_image_free(&img);
    return {};
  }
  return out;
}

}  // namespace engine
