#pragma once
// A linked GLSL program with cached uniform locations. GL stays out of this header. Renderer only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class GpuProgram {
 public:
  GpuProgram() = default;
  GpuProgram(const GpuProgram&) = delete;
  GpuProgram& operator=(const GpuProgram&) = delete;
  ~GpuProgram();

  /// Compiles and links; `defines` is inserted after the version line ("#define ROOM\n").
  /// Logs the compiler output and returns false on failure. Needs a current GL context.
  bool Build(const std::string& name, const char* vertex, const char* fragment,
             const std::string& defines = {});
  bool valid() const { return id_ != 0; }
  void Use() const;

  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const Vec2& v);
  void Set(const char* name, const Vec3& v);
  void Set(const char* name, const Vec4& v);
  void Set(const char* name, const Mat3& v);
  void Set(const char* name, const Mat4& v);

  /// The first line of every shader: desktop GL 3.3 core, or GLES 3.0 with default precisions.
  static std::string VersionPrefix(bool gles);
  /// The whole text one stage is compiled from: the version prefix, `defines`, then `body`.
  static std::string StageSource(bool gles, const std::string& defines, const char* body);

 private:
  int Location(const char* name);
  uint32_t id_ = 0;
  std::string name_;
  // Looked up by the caller's C string, so a uniform set every frame builds no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
