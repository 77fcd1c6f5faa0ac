/*
 * Turns one SDL event at a time into the engine's own input events. Mouse and finger positions
 * first pass through their own conversion to bottom-left pixels and are then queued as pointer
 * events; text and keys carry no position and go straight to the input. Nothing is remembered
 * between calls, so the result depends only on the event and the screen sizes passed with it.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

Vec2 SdlMouseToScreen(Vec2 sdlPoint, const SdlScreen& screen) {
  // The window size divides here, so neither side may be zero. With a 540x1170 window and a
  // 1080x2340 drawable the scale is 2, and the point (100, 70) becomes (200, 2200).
  const Vec2 scale = screen.drawableSize / screen.windowSize;
  return {sdlPoint.x * scale.x, screen.drawableSize.y - sdlPoint.y * scale.y};
}

Vec2 SdlFingerToScreen(Vec2 sdlNormalized, const SdlScreen& screen) {
  // Fractions need no window size: y = 0.25 on a drawable 1000 high gives 750.
  return {sdlNormalized.x * screen.drawableSize.x, (1.0f - sdlNormalized.y) * screen.drawableSize.y};
}

bool TranslateSdlEvent(const void* sdlEvent, const SdlScreen& screen, Input& input) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const Vec2 p = SdlMouseToScreen({float(e.button.x), float(e.button.y)}, screen);
      input.Enqueue({e.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up,
                     kMousePointerId, p});
      return true;
    }
    case SDL_MOUSEMOTION: {
      // Only drags: hovering has no meaning on the phone this game is made for.
      if (e.motion.which == SDL_TOUCH_MOUSEID || (e.motion.state & SDL_BUTTON_LMASK) == 0) return false;
      const Vec2 p = SdlMouseToScreen({float(e.motion.x), float(e.motion.y)}, screen);
      input.Enqueue({PointerEventType::Move, kMousePointerId, p});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const PointerEventType type = e.type == SDL_FINGERDOWN ? PointerEventType::Down
                                    : e.type == SDL_FINGERUP ? PointerEventType::Up
                                                             : PointerEventType::Move;
      input.Enqueue(
          {type, int64_t(e.tfinger.fingerId), SdlFingerToScreen({e.tfinger.x, e.tfinger.y}, screen)});
      return true;
    }
    case SDL_TEXTINPUT:
      // The text is copied into the event's string, so the queued event does not depend on SDL's
      // buffer.
      input.EnqueueKey({Key::Text, e.text.text});
      return true;
    case SDL_KEYDOWN:
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE:
          // Repeats pass here, unlike for Back below, so a held key keeps deleting.
          input.InjectKey(Key::Backspace);
          return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          input.InjectKey(Key::Return);
          return true;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
          // Held keys repeat; the back button means one step back per press.
          if (e.key.repeat) return false;
          input.InjectKey(Key::Back);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace engine
