#pragma once
// The GL entry points of the renderer, window and programs. On desktop systems libepoxy resolves
// them for whichever context is current: desktop OpenGL 3.3 core or OpenGL ES 3.0. In the browser
// Emscripten's GLES 3 headers map them onto WebGL 2 (which is OpenGL ES 3.0). Only the calls both
// APIs have are used, so one renderer serves every target.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The extensions' names after the types they use (its own block: the order matters).
#include <GLES2/gl2ext.h>

#include <cstring>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

/// Whether the current context is desktop OpenGL (false: OpenGL ES or WebGL).
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

/// The context's version as major * 10 + minor (33, 30...).
inline int Version() {
#ifdef __EMSCRIPTEN__
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major * 10 + minor;
#else
  return epoxy_gl_version();
#endif
}

/// Whether the context offers an extension ("GL_EXT_texture_filter_anisotropic").
inline bool HasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (e != nullptr && std::strcmp(e, name) == 0) return true;
  }
  return false;
#else
  return epoxy_has_gl_extension(name);
#endif
}

}  // namespace engine::gl
