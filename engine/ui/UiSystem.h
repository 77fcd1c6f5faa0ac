#pragma once
// The UI's run-time: routes pointer events to controls, applies layouts and builds the draw list.
//
// Routing: a press goes to the topmost element that catches touches (layers by sort order, then
// later siblings over earlier ones, children over parents), and from there to the nearest control
// at or above it. A layer switched off, or a fade group that does not catch touches, is skipped and
// the press falls through to what lies behind; a fade group that is not interactable swallows it.
// Drag and release go to the control the press went to; when nothing of the UI took the press it
// is left to the input handlers after the UI's.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace engine {

class Input;
class Canvas;
class Component;
class SceneObject;
class TextInput;
struct UiDrawList;

/// What a touch at a point lands on.
struct UiHit {
  SceneObject* element = nullptr;  ///< the topmost element catching touches there
  Component* control = nullptr;    ///< the control the press goes to (null: swallowed)
  const Canvas* canvas = nullptr;
};

class UiSystem : public Installed<UiSystem> {
 public:
  /// Movement (canvas units) after which a press on a control that does not drag is handed to a
  /// dragging ancestor.
  static constexpr float kDragThreshold = 12.0f;
  /// Order of the UI's input handler: before the play area and everything else.
  static constexpr int kInputOrder = -1000;

  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Raised on every button click, before the button's own listeners (the game's click sound).
  Event<> onButtonClick;

  /// Receives pointer and key events from `input` (as its first handler) until Detach or destruction.
  void Attach(Input& input);
  void Detach();

  /// Routes one event; true when the UI took it (a press caught by some element, or any event of
  /// a pointer whose press it took). Main thread; O(UI objects) for a press, O(depth) otherwise.
  bool HandlePointer(const PointerEvent& event);
  /// What a press at `screen` pixels would land on, without pressing.
  UiHit HitTest(Vec2 screen);
  /// Presses and releases at the centre of `object`'s rect through the normal routing (the
  /// script's press step). True when the press reached a control on or above `object`.
  bool Click(SceneObject& object);
  /// Where a player would tap to press `object`: the centre of its rect in screen pixels, when a
  /// press there reaches a control on or above it (shown, not covered by another element, not in a
  /// group that is not interactable); nothing otherwise. Presses nothing. O(UI objects).
  std::optional<Vec2> TapPoint(const SceneObject& object);

  /// Applies every live horizontal layout, parents before children. O(UI objects).
  void Layout();
  /// Lays out and appends the quads of every live layer, bottom layer first, in screen pixels.
  void BuildDrawList(UiDrawList& out);

  /// Routes one key event: typed text, backspace and return go to the focused text input (taken only
  /// while one is focused); back first ends an edit in progress (as the phone's back button first
  /// hides its keyboard), else closes the topmost CloseOnBack panel. False when nothing took it.
  bool HandleKey(const KeyEvent& event);
  /// Text typed on the keyboard goes to the focused text input (UTF-8).
  void TypeText(std::string_view utf8);
  void Backspace();
  /// Return key: ends the edit of the focused text input.
  void Submit();
  TextInput* focused() const;

  /// Forgets every press (a focus loss, a new level); controls get a cancel.
  void CancelAll();

 private:
  struct Press {
    int64_t id;
    Ref<Component> control;
    bool drags = false;  ///< the control receives drag events
    bool handedOver = false;
    const Canvas* canvas = nullptr;
    Vec2 pressScreen{0, 0};
    Vec2 lastScreen{0, 0};
  };
  PointerData Data(const Press& p, Vec2 screen) const;
  Press* FindPress(int64_t id);
  Input* input_ = nullptr;
  int handlerId_ = -1;
  int keyHandlerId_ = -1;
  std::vector<Press> presses_;
  // Each walk over the canvases keeps its own buffer (a layout may run inside a hit test).
  std::vector<Canvas*> layoutCanvases_, hitCanvases_, drawCanvases_;
};

/// The control (a live component implementing PointerHandler) at or above `object`, or nullptr.
Component* FindControl(SceneObject& object);

}  // namespace engine
