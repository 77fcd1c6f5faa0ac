#pragma once
// Translation of SDL's mouse and finger events into pointer events. SDL stays out of this header:
// the caller passes its SDL_Event by address.
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Input;

/// Sizes the translation needs: SDL reports mouse positions in window points (top-left origin) and
/// finger positions as 0..1 of the window (from the top); the game wants drawable pixels from the
/// bottom-left, which differ from points on high-DPI screens.
struct SdlScreen {
  Vec2 windowSize{540, 1170};    ///< SDL_GetWindowSize
  Vec2 drawableSize{540, 1170};  ///< SDL_GL_GetDrawableSize
};

/// Mouse position in window points (SDL, top-left) to screen pixels (bottom-left).
Vec2 SdlMouseToScreen(Vec2 sdlPoint, const SdlScreen& screen);
/// Finger position (SDL, 0..1 from the top-left) to screen pixels (bottom-left).
Vec2 SdlFingerToScreen(Vec2 sdlNormalized, const SdlScreen& screen);

/// Translates one SDL event (`sdlEvent` points to an SDL_Event) and queues the pointer events it
/// means on `input`: the left mouse button (press, drag, release) as pointer kMousePointerId, and
/// finger down/motion/up by finger id. Mouse events SDL synthesises from touches are skipped (the
/// fingers already arrive). Keys: SDL's composed text input as typed text, backspace, return (and
/// the keypad's enter), and Escape or the Android back key (SDL_SCANCODE_AC_BACK) as Key::Back, once
/// per press. Returns true when something was queued. O(1).
bool TranslateSdlEvent(const void* sdlEvent, const SdlScreen& screen, Input& input);

}  // namespace engine
