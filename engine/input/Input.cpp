#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <string>

#include "engine/core/ScopedDepth.h"

namespace engine {

const char* PointerEventTypeName(PointerEventType type) {
  switch (type) {
    case PointerEventType::Down:
      return "down";
    case PointerEventType::Move:
      return "move";
    case PointerEventType::Up:
      return "up";
  }
  return "?";
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::Text:
      return "text";
    case Key::Backspace:
      return "backspace";
    case Key::Return:
      return "return";
    case Key::Back:
      return "back";
  }
  return "?";
}

bool KeyFromName(std::string_view name, Key& out) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "backspace")
    out = Key::Backspace;
  else if (lower == "return" || lower == "enter")
    out = Key::Return;
  else if (lower == "back" || lower == "escape")
    out = Key::Back;
  else
    return false;
  return true;
}

Input::Input() = default;

Input::~Input() {
  Uninstall(*this);
}

void Input::SetScreenSize(Vec2 pixels) {
  // Both sizes must be positive because ScreenToViewport divides by them.
  assert(pixels.x > 0 && pixels.y > 0);
  screenSize_ = pixels;
}

Vec2 Input::ScreenToViewport(Vec2 screen) const {
  return screen / screenSize_;
}
Vec2 Input::ViewportToScreen(Vec2 viewport) const {
  return viewport * screenSize_;
}

void Input::Enqueue(const PointerEvent& event) {
  PointerEvent e = event;
  e.primary = false;  // decided at dispatch, when the order of events is known
  queue_.push_back(e);
}

void Input::InjectDown(Vec2 screen, int64_t id) {
  Enqueue({PointerEventType::Down, id, screen});
}
void Input::InjectMove(Vec2 screen, int64_t id) {
  Enqueue({PointerEventType::Move, id, screen});
}
void Input::InjectUp(Vec2 screen, int64_t id) {
  Enqueue({PointerEventType::Up, id, screen});
}

void Input::InjectViewport(PointerEventType type, Vec2 viewport, int64_t id) {
  // Converted when queued, so a resize before the dispatch does not move the point.
  Enqueue({type, id, ViewportToScreen(viewport)});
}

template <class H>
int Input::Insert(std::vector<Slot<H>>& slots, H handler, int order) {
  assert(handler);
  const int id = ++nextHandlerId_;
  auto at = std::upper_bound(slots.begin(), slots.end(), order,
                             [](int o, const Slot<H>& s) { return o < s.order; });
  slots.insert(at, Slot<H>{id, order, std::move(handler)});
  return id;
}

int Input::AddHandler(Handler handler, int order) {
  return Insert(handlers_, std::move(handler), order);
}
int Input::AddKeyHandler(KeyHandler handler, int order) {
  return Insert(keyHandlers_, std::move(handler), order);
}

void Input::RemoveKeyHandler(int id) {
  std::erase_if(keyHandlers_, [id](const Slot<KeyHandler>& s) { return s.id == id; });
}

void Input::EnqueueKey(KeyEvent event) {
  keyQueue_.push_back(std::move(event));
}

void Input::RemoveHandler(int id) {
  std::erase_if(handlers_, [id](const Slot<Handler>& s) { return s.id == id; });
  // A capture left behind would match in Deliver, find no handler and swallow the pointer's events
  // up to its release.
  std::erase_if(captures_, [id](const auto& c) { return c.second == id; });
}

void Input::Dispatch() {
  down_ = false;
  up_ = false;
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;

  // Handlers may queue new events; those belong to the next frame. The queues trade places with lists
  // kept for the purpose, so both keep their storage.
  std::vector<PointerEvent>& events = dispatchedEvents_;
  events.swap(queue_);
  queue_.clear();
  for (const PointerEvent& e : events) Apply(e);
  events.clear();

  std::vector<KeyEvent> keys;
  keys.swap(keyQueue_);
  for (const KeyEvent& k : keys) {
    // A snapshot, as for pointers: a handler may add or remove handlers.
    std::vector<KeyHandler> snapshot;
    snapshot.reserve(keyHandlers_.size());
    for (const auto& s : keyHandlers_) snapshot.push_back(s.handler);
    for (const KeyHandler& h : snapshot) {
      if (h(k)) break;
    }
  }
}

Touch* Input::FindTouch(int64_t id) {
  for (Touch& t : touches_) {
    // A pointer released and pressed again within one frame has two entries; skipping the ended
    // one sends new moves to the live press.
    if (t.id == id && t.phase != Touch::Phase::Ended) return &t;
  }
  return nullptr;
}

void Input::Apply(PointerEvent e) {
  Touch* touch = FindTouch(e.id);
  switch (e.type) {
    case PointerEventType::Down:
      // A second press of a pointer already down (a lost release) restarts it as a fresh press.
      if (touch != nullptr) {
        // The made-up release, at the last known position, frees the capture and the primary role
        // before the new press claims them.
        Apply({PointerEventType::Up, e.id, touch->position});
      }
      touches_.push_back({e.id, e.screen, e.screen, Touch::Phase::Began});
      if (!hasPrimary_) {
        hasPrimary_ = true;
        primaryId_ = e.id;
        down_ = true;
        held_ = true;
      }
      break;
    case PointerEventType::Move:
      // Movement of a pointer that is not down (mouse hover) means nothing to the game.
      if (touch == nullptr) return;
      touch->position = e.screen;
      // A press that also moves in its first frame stays Began, so polling code does not miss it.
      if (touch->phase != Touch::Phase::Began) touch->phase = Touch::Phase::Moved;
      break;
    case PointerEventType::Up:
      if (touch == nullptr) return;
      touch->position = e.screen;
      touch->phase = Touch::Phase::Ended;
      break;
  }
  // Worked out before the release clears hasPrimary_, so the primary's own Up still carries the
  // flag.
  e.primary = hasPrimary_ && primaryId_ == e.id;
  if (e.primary) {
    position_ = e.screen;
    if (e.type == PointerEventType::Up) {
      // The primary pointer ends with its own release; a touch still down does not take over
      // (its position would make the pointer jump). The next press becomes the primary.
      hasPrimary_ = false;
      held_ = false;
      up_ = true;
    }
  }
  Deliver(e);
}

void Input::Deliver(const PointerEvent& e) {
  auto capture =
      std::find_if(captures_.begin(), captures_.end(), [&](const auto& c) { return c.first == e.id; });
  if (capture != captures_.end()) {
    const int handlerId = capture->second;
    if (e.type == PointerEventType::Up) captures_.erase(capture);
    for (const auto& s : handlers_) {
      if (s.id == handlerId) {
        Handler h = s.handler;  // the handler may remove itself
        h(e);
        break;
      }
    }
    return;
  }
  // Snapshot the ids: handlers may add or remove handlers while the event is delivered (into a kept
  // list, unless a handler delivers an event of its own meanwhile).
  const ScopedDepth depth(delivering_);
  std::vector<int> own;
  std::vector<int>& ids = depth.outermost() ? deliverIds_ : own;
  ids.clear();
  for (const auto& s : handlers_) ids.push_back(s.id);
  for (int id : ids) {
    auto it =
        std::find_if(handlers_.begin(), handlers_.end(), [id](const Slot<Handler>& s) { return s.id == id; });
    if (it == handlers_.end()) continue;
    Handler h = it->handler;
    if (h(e)) {
      if (e.type == PointerEventType::Down) captures_.emplace_back(e.id, id);
      return;
    }
  }
}

// Handlers stay registered and get no Up for pointers dropped here, so one tracking a drag must
// end it by itself. position_ also keeps its last value.
void Input::Reset() {
  queue_.clear();
  keyQueue_.clear();
  captures_.clear();
  touches_.clear();
  hasPrimary_ = false;
  down_ = held_ = up_ = false;
}

}  // namespace engine
