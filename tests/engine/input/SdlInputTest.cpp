/*
 * Checks how SDL events become Input events. Coordinates are tested on their own first, then whole
 * event sequences: one Input receives translated SDL events, a second receives the same gestures
 * injected by hand, and their queues must be equal. The helpers build SDL events with just the
 * fields these cases use, leaving the rest zero.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdio>

#include "engine/input/Input.h"

namespace engine {
namespace {

struct ConversionCase {
  const char* name;
  SdlScreen screen;
  // Chooses the conversion, and with it the unit of `sdl`: window coordinates for the mouse,
  // fractions from 0 to 1 for a finger.
  bool finger;
  Vec2 sdl;
  Vec2 expected;
};

TEST(SdlInputTest, CoordinatesConvertToBottomLeftPixels) {
  const SdlScreen plain{{540, 1170}, {540, 1170}};
  // Window size first, then size in pixels, here twice as large. The mouse at {100, 170} gives x =
  // 100 x 2 = 200 and y = (1170 - 170) x 2 = 2000, since SDL counts y from the top.
  const SdlScreen hiDpi{{540, 1170}, {1080, 2340}};
  const ConversionCase cases[] = {
      {"mouse top-left", plain, false, {0, 0}, {0, 1170}},
      {"mouse bottom-right", plain, false, {540, 1170}, {540, 0}},
      {"mouse middle", plain, false, {270, 585}, {270, 585}},
      {"mouse high-dpi", hiDpi, false, {100, 170}, {200, 2000}},
      {"finger top-left", plain, true, {0, 0}, {0, 1170}},
      {"finger quarter", plain, true, {0.25f, 0.25f}, {135, 877.5f}},
      {"finger high-dpi bottom-right", hiDpi, true, {1, 1}, {1080, 0}},
  };
  for (const ConversionCase& c : cases) {
    const Vec2 got = c.finger ? SdlFingerToScreen(c.sdl, c.screen) : SdlMouseToScreen(c.sdl, c.screen);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
  }
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

// `state` is the mask of held buttons; 0 means the mouse is merely hovering.
SDL_Event MouseMotion(int x, int y, Uint32 state) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlInputTest, TranslatedEventsMatchInjectedOnes) {
  const SdlScreen screen{{500, 1000}, {500, 1000}};
  Input real, injected;
  const SDL_Event events[] = {
      MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100),
      MouseMotion(200, 300, SDL_BUTTON_LMASK),
      MouseMotion(250, 300, 0),                                                    // hover: skipped
      MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),                    // other buttons: skipped
      MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // synthesised
      MouseButton(SDL_MOUSEBUTTONUP, 200, 300),
      Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
      Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
      Finger(SDL_FINGERUP, 7, 0.5f, 0.25f),
  };
  int queued = 0;
  for (const SDL_Event& e : events) queued += TranslateSdlEvent(&e, screen, real) ? 1 : 0;
  // Nine events less the hover, the right button and the mouse press that SDL synthesises from a
  // touch. Taking that last one would press twice for one finger.
  EXPECT_EQ(queued, 6);

  // The mouse's y of 100 from the top is 1000 - 100 = 900 from the bottom; the finger's 0.25
  // becomes 750 in the same way.
  injected.InjectDown({100, 900});
  injected.InjectMove({200, 700});
  injected.InjectUp({200, 700});
  injected.InjectDown({250, 500}, 7);
  injected.InjectMove({250, 750}, 7);
  injected.InjectUp({250, 750}, 7);
  // Compared before Dispatch(), which empties the queues.
  EXPECT_EQ(real.pending(), injected.pending());

  std::vector<PointerEvent> fromReal, fromInjected;
  // The comma expression records the event and returns false, so it is not consumed.
  real.AddHandler([&](const PointerEvent& e) { return fromReal.push_back(e), false; });
  injected.AddHandler([&](const PointerEvent& e) { return fromInjected.push_back(e), false; });
  real.Dispatch();
  injected.Dispatch();
  EXPECT_EQ(fromReal, fromInjected);
  EXPECT_EQ(fromReal.size(), 6u);
  EXPECT_EQ(real.position(), injected.position());
}

TEST(SdlInputTest, KeysAndTextBecomeKeyEventsAndOtherKeysAreDropped) {
  // Keys and text carry no position, so the screen sizes can stay at their defaults.
  const SdlScreen screen;
  Input real, injected;
  auto key = [](SDL_Scancode code, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // A digit and a two-byte UTF-8 letter, which must arrive together as one text event.
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "4\xc3\xa9");
  const SDL_Event events[] = {text,
                              key(SDL_SCANCODE_BACKSPACE),
                              key(SDL_SCANCODE_KP_ENTER),
                              key(SDL_SCANCODE_RETURN),
                              key(SDL_SCANCODE_ESCAPE),
                              key(SDL_SCANCODE_ESCAPE, 1),  // held: one back per press
                              key(SDL_SCANCODE_AC_BACK),
                              key(SDL_SCANCODE_A)};
  int queued = 0;
  for (const SDL_Event& e : events) queued += TranslateSdlEvent(&e, screen, real) ? 1 : 0;
  // Eight events less the repeated Escape and the A key: one text and five keys.
  EXPECT_EQ(queued, 6);
  injected.InjectText("4\xc3\xa9");
  // Both Enter keys become Return, and both Escape and the Android back button become Back.
  for (Key k : {Key::Backspace, Key::Return, Key::Return, Key::Back, Key::Back}) injected.InjectKey(k);
  EXPECT_EQ(real.pendingKeys(), injected.pendingKeys());
  EXPECT_TRUE(real.pending().empty());
}

}  // namespace
}  // namespace engine
