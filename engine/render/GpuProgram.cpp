/*
 * Compiles and links a GL program from two shader bodies and sets its uniforms by name. Build
 * stores the program id only after a successful link; Set then finds each location through the
 * cache in Location. The glUniform calls write to the program in use, so Use must come before Set.
 */
#include "engine/render/GpuProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

// Returns 0 after logging the error; otherwise the caller owns the shader and must delete it.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
  const GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") failed: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// GLSL wants the version line before any other code, so this goes ahead of the defines. ES has no
// default precision for floats in fragment shaders or for shadow samplers, so they are declared
// here.
std::string GpuProgram::VersionPrefix(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
                "sampler2DShadow;\n"
              : "#version 330 core\n";
}

std::string GpuProgram::StageSource(bool gles, const std::string& defines, const char* body) {
  return VersionPrefix(gles) + defines + body;
}

GpuProgram::~GpuProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool GpuProgram::Build(const std::string& name, const char* vertex, const char* fragment,
                       const std::string& defines) {
  name_ = name;
  const bool gles = !gl::IsDesktop();
  const GLuint vs = Compile(GL_VERTEX_SHADER, StageSource(gles, defines, vertex), name);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, StageSource(gles, defines, fragment), name);
  // Both stages are compiled before this check, so one run logs the errors of both. The one that
  // did compile still has to be deleted.
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion, so the shaders live on until the program itself
  // is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("shader '" + name + "' failed to link: " + log);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

void GpuProgram::Use() const {
  glUseProgram(id_);
}

int GpuProgram::Location(const char* name) {
  auto it = locations_.find(std::string_view(name));
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name);
  // A location of -1 for an unknown or unused uniform is cached too; GL silently ignores writes to
  // it.
  locations_.emplace(name, loc);
  return loc;
}

void GpuProgram::Set(const char* n, int v) {
  glUniform1i(Location(n), v);
}
void GpuProgram::Set(const char* n, float v) {
  glUniform1f(Location(n), v);
}
void GpuProgram::Set(const char* n, const Vec2& v) {
  glUniform2fv(Location(n), 1, glm::value_ptr(v));
}
void GpuProgram::Set(const char* n, const Vec3& v) {
  glUniform3fv(Location(n), 1, glm::value_ptr(v));
}
void GpuProgram::Set(const char* n, const Vec4& v) {
  glUniform4fv(Location(n), 1, glm::value_ptr(v));
}
void GpuProgram::Set(const char* n, const Mat3& v) {
  // No transpose is needed: glm stores matrices by column, as GL expects.
  glUniformMatrix3fv(Location(n), 1, GL_FALSE, glm::value_ptr(v));
}
void GpuProgram::Set(const char* n, const Mat4& v) {
  glUniformMatrix4fv(Location(n), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
