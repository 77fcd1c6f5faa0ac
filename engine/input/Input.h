#pragma once
// The pointer input of the engine. Real devices (through the SDL translator) and injected input
// (scripts, tests, the bot) feed one queue; the frame loop dispatches the queue at the start of each
// frame, so both kinds of input take exactly the same path into the game.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/PointerEvent.h"

namespace engine {

/// A pointer that is down, or that went up during the current frame.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int64_t id = 0;
  Vec2 position{0, 0};       ///< screen pixels, bottom-left origin
  Vec2 startPosition{0, 0};  ///< where it went down
  Phase phase = Phase::Began;
};

class Input : public Installed<Input> {
 public:
  /// Receives a dispatched event. Returning true consumes it: later handlers do not see it, and
  /// when it is a Down, the handler captures that pointer and alone receives its Move and Up.
  using Handler = std::function<bool(const PointerEvent&)>;
  /// Receives a dispatched key event; returning true consumes it (later key handlers do not see it).
  using KeyHandler = std::function<bool(const KeyEvent&)>;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The screen (drawable) size in pixels, for viewport conversion. The app sets it on resize.
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screenSize_; }
  /// Screen pixels to viewport units (0..1 from the bottom-left).
  Vec2 ScreenToViewport(Vec2 screen) const;
  Vec2 ViewportToScreen(Vec2 viewport) const;

  /// Queues an event for the next dispatch. Every source of input ends here. O(1).
  void Enqueue(const PointerEvent& event);
  /// Injected input: the same as a device press, move or release at `screen` pixels.
  void InjectDown(Vec2 screen, int64_t id = kMousePointerId);
  void InjectMove(Vec2 screen, int64_t id = kMousePointerId);
  void InjectUp(Vec2 screen, int64_t id = kMousePointerId);
  /// Injected input at a viewport point (0..1 from the bottom-left), converted with the screen size.
  void InjectViewport(PointerEventType type, Vec2 viewport, int64_t id = kMousePointerId);
  /// Events waiting for the next dispatch.
  const std::vector<PointerEvent>& pending() const { return queue_; }

  /// Queues a key event (device or injected) for the next dispatch, after that frame's pointer
  /// events. O(1).
  void EnqueueKey(KeyEvent event);
  void InjectText(std::string_view utf8) { EnqueueKey({Key::Text, std::string(utf8)}); }
  void InjectKey(Key key) { EnqueueKey({key, {}}); }
  const std::vector<KeyEvent>& pendingKeys() const { return keyQueue_; }
  /// Adds a key handler, run by ascending `order` like the pointer handlers; returns an id for
  /// RemoveKeyHandler.
  int AddKeyHandler(KeyHandler handler, int order = 0);
  void RemoveKeyHandler(int id);

  /// Adds a handler; handlers run by ascending `order` (UI before the play area), ties in the order
  /// added. Returns an id for RemoveHandler. May be called from a handler (takes effect next event).
  int AddHandler(Handler handler, int order = 0);
  void RemoveHandler(int id);

  /// Starts a frame: clears last frame's down/up flags and ended touches, then applies every queued
  /// pointer event in order, updating the state and calling the handlers, then delivers the queued
  /// key events in order. Events queued by handlers wait for the next frame. Called once per frame by the
  /// frame loop; main thread only.
  void Dispatch();

  /// The primary pointer went down / is down / went up during this frame's dispatch.
  bool GetPointerDown() const { return down_; }
  bool GetPointerHeld() const { return held_; }
  bool GetPointerUp() const { return up_; }
  /// The primary pointer's last position in screen pixels (kept after it lifts).
  Vec2 position() const { return position_; }
  Vec2 viewportPosition() const { return ScreenToViewport(position_); }
  /// Id of the primary pointer while it is down.
  bool hasPrimary() const { return hasPrimary_; }
  int64_t primaryId() const { return primaryId_; }
  /// Pointers down, plus those that went up this frame (phase Ended), in the order they went down.
  const std::vector<Touch>& touches() const { return touches_; }

  /// Forgets every pointer, queued event (pointer and key) and capture (a new level, a focus loss).
  void Reset();

 private:
  template <class H>
  struct Slot {
    int id;
    int order;
    H handler;
  };
  template <class H>
  int Insert(std::vector<Slot<H>>& slots, H handler, int order);
  void Apply(PointerEvent event);
  void Deliver(const PointerEvent& event);
  Touch* FindTouch(int64_t id);

  Vec2 screenSize_{540, 1170};
  std::vector<PointerEvent> queue_, dispatchedEvents_;
  std::vector<int> deliverIds_;
  int delivering_ = 0;
  std::vector<Slot<Handler>> handlers_;
  std::vector<KeyEvent> keyQueue_;
  std::vector<Slot<KeyHandler>> keyHandlers_;
  std::vector<std::pair<int64_t, int>> captures_;  // pointer id -> handler id
  std::vector<Touch> touches_;
  int nextHandlerId_ = 0;
  bool hasPrimary_ = false;
  int64_t primaryId_ = 0;
  Vec2 position_{0, 0};
  bool down_ = false, held_ = false, up_ = false;
};

}  // namespace engine
