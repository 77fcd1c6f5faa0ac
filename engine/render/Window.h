#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one (the phones' and
// WebGL 2's API), through libepoxy. SDL and GL stay out of this header. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct WindowSettings {
  int width = 540;  ///< window size in points; portrait by default
  int height = 1170;
  std::string title = "rumpus";
  bool resizable = true;
  bool vsync = true;
  bool visible = true;  ///< tests and benchmarks may keep the window hidden
  /// Multisampling: -1 lets the driver decide (4 samples on a graphics card, none on a software
  /// rasterizer, whose frame is bound by filling pixels, which multisampling multiplies; RUMPUS_MSAA=N
  /// in the environment then forces N); N >= 0 forces N samples (0: none) on any driver. Falls back
  /// to none when the display cannot do it.
  int msaaSamples = -1;
  bool gles = false;  ///< an OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core
  /// Where the window's top-left corner goes, in desktop points; centred on the first display when
  /// unset, or when the place is on no display now (a monitor since unplugged).
  bool hasPosition = false;
  int x = 0;
  int y = 0;
  bool fullscreen = false;  ///< starts on the whole desktop of its display
  /// A window larger than its display's usable area (the desktop less its panels) is shrunk to
  /// fit, keeping its shape. Off when the size must be exact (a screenshot of a given size).
  bool fitToDisplay = false;
  std::string iconFile;  ///< a PNG for the window's icon (none when empty or unreadable)
};

/// The window's place on the desktop as a player left it: its size and position when not
/// fullscreen, and whether it was fullscreen.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool hasPosition = true;  ///< false: centred by the system, never placed
};

class Window {
 public:
  /// Opens the window and makes its GL context current. Returns null, with a log line saying why,
  /// when there is no display or no context of the API asked for: OpenGL 3.3 core, or OpenGL ES 3.0
  /// with `gles` (callers then run headless or skip).
  static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
  /// Whether a window could be shown: SDL's video starts on a driver that reaches a display (its
  /// offscreen and dummy drivers count only when SDL_VIDEODRIVER names them). False with `why`
  /// otherwise. Logs nothing; costs one start and stop of SDL's video.
  static bool DisplayAvailable(std::string* why = nullptr);
  /// Lets the screen blank and sleep as the system decides (true) or keeps it awake (false).
  void AllowScreenSaver(bool allow);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles pending SDL events: resize, focus and close are handled here; every event is also
  /// passed (as a pointer to its SDL_Event) to `onSdlEvent`, which is how input reads the devices.
  /// Returns false once the user asked to quit. Call once per frame, before input dispatch.
  bool PollEvents();
  /// Sleeps until an event is pending or `milliseconds` have passed (returns at once in the browser,
  /// which paces frames itself). A window in the background waits here instead of spinning a core.
  void WaitForEvent(int milliseconds);
  /// Shows the frame drawn since the last call (swaps buffers; waits for vsync when enabled).
  void Present();

  /// Size of the window in points, and of its GL drawable in pixels (larger on high-DPI screens).
  Vec2 size() const;
  Vec2 drawableSize() const;
  bool hasFocus() const { return focused_; }
  bool quitRequested() const { return quit_; }
  /// Whether the context has multisampling (tests compare pixels with a tolerance when it has).
  int msaaSamples() const { return samples_; }
  /// Whether the context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader...).
  bool softwareRasterizer() const { return software_; }
  /// Whether the context is OpenGL ES (asked for with WindowSettings::gles).
  bool gles() const { return gles_; }
  void SetTitle(const std::string& title);
  /// Fullscreen on the desktop of the window's display (no video mode change), or back to the
  /// window it was. F11 and Alt+Enter toggle it (PollEvents handles them; input never sees them).
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  /// The size and position to open with next time: the last ones the window had while not
  /// fullscreen, with the fullscreen flag.
  WindowGeometry geometry() const;
  /// Text input on or off: on while a text field has the focus, so a phone shows its keyboard (and
  /// a desktop composes text). Cheap when unchanged; call once per frame.
  void SetTextInput(bool on);

  /// Every SDL event, as `const SDL_Event*` (input translation lives in engine/input).
  std::function<void(const void* sdlEvent)> onSdlEvent;
  /// Raised with false when the window goes to the background (minimised, focus lost, app paused
  /// on a phone) and with true when it comes back; the app pauses simulation and sound meanwhile.
  Event<bool> onFocusChanged;
  /// Raised when the drawable size changes (new size in pixels).
  Event<Vec2> onResized;

 private:
  Window() = default;
  void SetFocused(bool focused);
  void RememberWindowed();

  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool focused_ = true;
  bool quit_ = false;
  int samples_ = 0;
  bool software_ = false;
  bool gles_ = false;
  int textInput_ = -1;  // unknown until first set
  bool fullscreen_ = false;
  WindowGeometry windowed_;  // the last size and position while not fullscreen
};

}  // namespace engine
