#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

int g_sdlUsers = 0;

bool Set(const char* name) {
  const char* v = SDL_getenv(name);
  return v != nullptr && *v != 0;
}

// The video drivers SDL may try, in its own order. The offscreen and dummy drivers draw nowhere:
// SDL falls back to them when no display answers, which would run an invisible window at full
// speed, so they are used only when asked for by name (SDL_VIDEODRIVER). Wayland is left out when
// nothing points at a compositor: its library would print an error of its own.
std::string DisplayDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !Set("WAYLAND_DISPLAY") && !Set("XDG_RUNTIME_DIR")) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

// Starts SDL's video; false with `why` when there is no display to open a window on.
bool InitVideo(std::string& why) {
  if (g_sdlUsers++ > 0) return true;
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Touch screens deliver fingers; the mouse emulation would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (!Set("SDL_VIDEODRIVER")) {
    const std::string drivers = DisplayDrivers();
    if (drivers.empty()) {
      why = "no display driver";
      --g_sdlUsers;
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (Set("DISPLAY")) why = std::string("the display '") + SDL_getenv("DISPLAY") + "' does not answer";
    else if (Set("WAYLAND_DISPLAY")) why = std::string("the display '") + SDL_getenv("WAYLAND_DISPLAY") + "' does not answer";
    else why = "DISPLAY and WAYLAND_DISPLAY are not set";
    why += std::string(" (SDL: ") + SDL_GetError() + ")";
    --g_sdlUsers;
    return false;
  }
  return true;
}

bool InitVideo() {
  std::string why;
  if (InitVideo(why)) return true;
  Log::Warning("Window: no display (" + why + ")");
  return false;
}

void QuitVideo() {
  if (--g_sdlUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

void Window::AllowScreenSaver(bool allow) {
  if (allow) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

bool Window::DisplayAvailable(std::string* why) {
  std::string reason;
  if (!InitVideo(reason)) {
    if (why) *why = reason;
    return false;
  }
  QuitVideo();
  return true;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (!InitVideo()) return nullptr;
  // The browser's GL is WebGL 2, which is OpenGL ES 3.0.
  WindowSettings s = settings;
  if constexpr (host::kBrowser) s.gles = true;
  std::unique_ptr<Window> w(new Window());
  for (int samples : {s.msaaSamples, 0}) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= s.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* sw = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags);
    if (sw == nullptr) continue;
    SDL_GLContext ctx = SDL_GL_CreateContext(sw);
    if (ctx == nullptr) {
      SDL_DestroyWindow(sw);
      continue;
    }
    w->window_ = sw;
    w->context_ = ctx;
    w->samples_ = samples;
    break;
  }
  const char* api = s.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  if (w->window_ == nullptr) {
    Log::Warning(std::string("Window: cannot create an ") + api + " window (" + SDL_GetError() + ")");
    QuitVideo();
    return nullptr;
  }
  w->gles_ = !gl::IsDesktop();
  const int version = gl::Version();
  if (w->gles_ != s.gles || version < (s.gles ? 30 : 33)) {
    Log::Warning(std::string("Window: asked for ") + api + ", the context is OpenGL " + (w->gles_ ? "ES " : "") +
                 std::to_string(version / 10) + "." + std::to_string(version % 10));
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);  // the browser paces frames itself
#endif
  return w;
}

Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    QuitVideo();
  }
}

void Window::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  onFocusChanged.Raise(focused);
}

bool Window::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_APP_WILLENTERBACKGROUND: SetFocused(false); break;
      case SDL_APP_DIDENTERFOREGROUND: SetFocused(true); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: SetFocused(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: SetFocused(true); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: onResized.Raise(drawableSize()); break;
          default: break;
        }
        break;
      default: break;
    }
    if (onSdlEvent) onSdlEvent(&e);
  }
  return !quit_;
}

void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {w, h};
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {w, h};
}

void Window::SetTextInput(bool on) {
  if (textInput_ == int(on)) return;
  textInput_ = int(on);
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

}  // namespace engine
