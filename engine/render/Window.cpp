#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Successful InitVideo calls not yet matched by QuitVideo; SDL's video starts with the first and
// stops with the last.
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
    // Builds the comma-separated form that SDL's driver hint takes, such as "x11,wayland", keeping
    // SDL's order of preference.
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
    if (Set("DISPLAY"))
      why = std::string("the display '") + SDL_getenv("DISPLAY") + "' does not answer";
    else if (Set("WAYLAND_DISPLAY"))
      why = std::string("the display '") + SDL_getenv("WAYLAND_DISPLAY") + "' does not answer";
    else
      why = "DISPLAY and WAYLAND_DISPLAY are not set";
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

// RUMPUS_MSAA: a number of samples forced on any driver; -1 when not set (or not a number).
int ForcedSamples() {
  const char* v = SDL_getenv("RUMPUS_MSAA");
  if (v == nullptr || *v < '0' || *v > '9') return -1;
  return SDL_atoi(v);
}

#ifdef __EMSCRIPTEN__
// WebGL gives every page the same masked renderer name; the driver's own comes from the
// WEBGL_debug_renderer_info extension where the browser offers it (empty where it does not). It is
// read from a scratch context on a canvas of its own, so it is known before the game's canvas gets
// its context, which keeps the antialiasing it was made with. ASCII only (others read as '?').
std::string BrowserRendererName() {
  char name[256] = {};
  EM_ASM(
      {
        try {
          var gl = document.createElement("canvas").getContext("webgl2");
          var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
          var text = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
          var lose = gl ? gl.getExtension("WEBGL_lose_context") : null;
          if (lose) lose.loseContext();
          for (var i = 0; i < text.length && i < $1 - 1; ++i) {
            var c = text.charCodeAt(i);
            HEAPU8[$0 + i] = c < 128 ? c : 63;
          }
        } catch (e) {
        }
      },
      name, static_cast<int>(sizeof(name)));
  return name;
}
#endif

// Rasterizers that draw on the CPU: Mesa's (llvmpipe, softpipe, swrast), Google's SwiftShader (a
// browser without a usable graphics card) and Windows' fallback drivers. Natively the current
// context's GL_RENDERER says which; in the browser the unmasked name, looked up once.
bool SoftwareRenderer() {
#ifdef __EMSCRIPTEN__
  static const std::string name = BrowserRendererName();
#else
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr) return false;
  const std::string name = renderer;
#endif
  for (const char* software :
       {"llvmpipe", "softpipe", "swrast", "Software", "SwiftShader", "GDI Generic", "Basic Render"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

// Whether a window of width `w` at (x, y) would show its top edge on one of the displays: a place
// kept from an earlier run may be on a monitor that is gone.
bool OnSomeDisplay(int x, int y, int w) {
  const SDL_Point top{x + std::min(w, 200) / 2, y + 8};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && SDL_PointInRect(&top, &r)) return true;
  }
  return false;
}

// The largest size of the window's shape that fits the usable area of display `display` (the
// desktop less its panels), never larger than asked.
void FitToDisplay(int display, int& w, int& h) {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return;
  const double scale = std::min({1.0, static_cast<double>(r.w) / w, static_cast<double>(r.h) / h});
  w = std::max(64, static_cast<int>(w * scale));
  h = std::max(64, static_cast<int>(h * scale));
}

// F11, or Alt+Enter: the desktop's keys for fullscreen.
bool IsFullscreenKey(const SDL_KeyboardEvent& k) {
  if (k.keysym.sym == SDLK_F11) return (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
  const bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
  return enter && (k.keysym.mod & KMOD_ALT) != 0 && (k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) == 0;
}

void SetIcon(SDL_Window* window, const std::string& file) {
  if (file.empty()) return;
  const Image icon = ReadPng(file);
  if (icon.Empty()) return;
  // RGBA bytes in memory order, whatever the machine's byte order.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height,
                                         32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

void Window::AllowScreenSaver(bool allow) {
  if (allow)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

bool Window::DisplayAvailable(std::string* why) {
  std::string reason;
  if (!InitVideo(reason)) {
    if (why) *why = reason;
    return false;
  }
  // Balances InitVideo above. With a window already open this only lowers the count, so the
  // window's video keeps running.
  QuitVideo();
  return true;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (!InitVideo()) return nullptr;
  // The browser's GL is WebGL 2, which is OpenGL ES 3.0.
  WindowSettings s = settings;
  if constexpr (host::kBrowser) s.gles = true;
  std::unique_ptr<Window> w(new Window());
  int forced = s.msaaSamples >= 0 ? s.msaaSamples : ForcedSamples();
#ifdef __EMSCRIPTEN__
  // A canvas cannot be given a second context without multisampling: the choice is made first.
  if (forced < 0 && SoftwareRenderer()) forced = 0;
#endif
  const bool placed = s.hasPosition && OnSomeDisplay(s.x, s.y, s.width);
  int width = s.width, height = s.height;
  if (s.fitToDisplay) {
    const SDL_Point at{s.x, s.y};
    int display = 0;
    for (int i = 0; placed && i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayBounds(i, &r) == 0 && SDL_PointInRect(&at, &r)) display = i;
    }
    FitToDisplay(display, width, height);
  }
  for (int samples : {forced >= 0 ? forced : 4, 0}) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Hidden until its context is chosen: a window tried and dropped never flashes on the screen.
    flags |= SDL_WINDOW_HIDDEN;
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);  // SDL spells it as an unsigned mask
    SDL_Window* sw = SDL_CreateWindow(s.title.c_str(), placed ? s.x : centred, placed ? s.y : centred, width,
                                      height, flags);
    if (sw == nullptr) continue;
    SDL_GLContext ctx = SDL_GL_CreateContext(sw);
    if (ctx == nullptr) {
      SDL_DestroyWindow(sw);
      continue;
    }
    const bool software = SoftwareRenderer();
    if (samples > 0 && forced < 0 && software) {
      // Multisampling would multiply a software rasterizer's fill cost: the window goes without.
      SDL_GL_DeleteContext(ctx);
      SDL_DestroyWindow(sw);
      continue;
    }
    if (s.visible) SDL_ShowWindow(sw);
    w->window_ = sw;
    w->context_ = ctx;
    w->samples_ = samples;
    w->software_ = software;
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
    Log::Warning(std::string("Window: asked for ") + api + ", the context is OpenGL " +
                 (w->gles_ ? "ES " : "") + std::to_string(version / 10) + "." + std::to_string(version % 10));
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);  // the browser paces frames itself
#endif
  SDL_Window* sw = static_cast<SDL_Window*>(w->window_);
  SetIcon(sw, s.iconFile);
  w->fullscreen_ = (SDL_GetWindowFlags(sw) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (w->fullscreen_) {
    // Back from fullscreen, the window gets the place and size it was asked for.
    w->windowed_ = {placed ? s.x : int(SDL_WINDOWPOS_CENTERED),
                    placed ? s.y : int(SDL_WINDOWPOS_CENTERED),
                    width,
                    height,
                    true,
                    placed};
  } else {
    w->RememberWindowed();
  }
  return w;
}

Window::~Window() {
  // The context goes before its window, and the video is released only when both are gone.
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    QuitVideo();
  }
}

void Window::SetFocused(bool focused) {
  // One minimise can bring both a focus-lost and a minimised event; this check makes listeners
  // hear of it once.
  if (focused == focused_) return;
  focused_ = focused;
  onFocusChanged.Raise(focused);
}

bool Window::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetFocused(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetFocused(true);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            SetFocused(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            SetFocused(true);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberWindowed();
            onResized.Raise(drawableSize());
            break;
          case SDL_WINDOWEVENT_MOVED:
            RememberWindowed();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // The window's own keys: the game never sees them (Alt+Enter is no Return in a text field).
        if (IsFullscreenKey(e.key)) {
          if (e.type == SDL_KEYDOWN && e.key.repeat == 0) SetFullscreen(!fullscreen_);
          continue;
        }
        break;
      default:
        break;
    }
    if (onSdlEvent) onSdlEvent(&e);
  }
  return !quit_;
}

void Window::WaitForEvent(int milliseconds) {
#ifndef __EMSCRIPTEN__
  SDL_WaitEventTimeout(nullptr, milliseconds);
#else
  (void)milliseconds;
#endif
}

void Window::Present() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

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
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void Window::RememberWindowed() {
  if (fullscreen_) return;
  SDL_Window* sw = static_cast<SDL_Window*>(window_);
  if ((SDL_GetWindowFlags(sw) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
    return;
  SDL_GetWindowPosition(sw, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(sw, &windowed_.width, &windowed_.height);
  windowed_.hasPosition = true;
}

void Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  SDL_Window* sw = static_cast<SDL_Window*>(window_);
  if (on) RememberWindowed();
  if (SDL_SetWindowFullscreen(sw, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Window: cannot ") + (on ? "go fullscreen" : "leave fullscreen") + " (" +
                 SDL_GetError() + ")");
    return;
  }
  fullscreen_ = on;
  if (!on) {
    // A window that left fullscreen gets its earlier place and size back.
    SDL_SetWindowSize(sw, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(sw, windowed_.x, windowed_.y);
  }
  // The drawable changes size now; the window event that says so may come a few frames later.
  onResized.Raise(drawableSize());
}

WindowGeometry Window::geometry() const {
  WindowGeometry g = windowed_;
  g.fullscreen = fullscreen_;
  return g;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

}  // namespace engine
