/*
 * Finds what a pointer lies on, remembers it as a press and sends the pointer's later events to
 * the same control. HandlePointer starts with HitTest, which lays out the canvases, walks them
 * from the top down and climbs from the element hit to its control; presses_ then holds one entry
 * per pointer id until its release or CancelAll. A drag can move a press to an ancestor that takes
 * drags. Keys go to the focused TextInput, and Click and TapPoint reuse the same hit test.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

PointerHandler* AsHandler(Component* c) {
  return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

Component* ControlOn(const SceneObject& o) {
  for (auto& c : o.components()) {
    if (c->isActiveAndEnabled() && AsHandler(c.get())) return c.get();
  }
  return nullptr;
}

/// The group state a child inherits: `s` combined with the object's own live group.
GroupState Combine(GroupState s, const SceneObject& o) {
  const auto* g = o.GetComponent<FadeGroup>();
  if (!g || !g->isActiveAndEnabled()) return s;
  if (g->ignoreParentGroups) s = {};
  s.alpha *= Clamp01(g->alpha);
  s.interactable = s.interactable && g->interactable;
  s.blocksTouches = s.blocksTouches && g->blocksTouches;
  return s;
}

bool InsideFrame(const RectFrame& f, Vec2 canvasPoint) {
  return f.rect.Contains(f.toCanvas.Inverse().Apply(canvasPoint));
}

// The upright box around the four transformed corners. A 100 by 100 rect turned by 45 degrees
// gives about 141 by 141, so a turned scroll view clips touches by this larger box.
UiRect Bounds(const RectFrame& f) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 p : {f.rect.min(), Vec2(f.rect.x + f.rect.width, f.rect.y), f.rect.max(),
                 Vec2(f.rect.x, f.rect.y + f.rect.height)}) {
    const Vec2 q = f.toCanvas.Apply(p);
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct TreeHit {
  SceneObject* element = nullptr;
  bool interactable = true;
};

// Children are tested last-first: they are drawn after (over) their earlier siblings and parent.
TreeHit HitTree(SceneObject& o, const RectFrame& parent, GroupState groups, bool clipped, const UiRect& clip,
                Vec2 point) {
  if (!o.activeInHierarchy()) return {};
  groups = Combine(groups, o);
  if (!groups.blocksTouches) return {};
  const auto* rn = o.GetComponent<RectNode>();
  const RectFrame frame = rn ? rn->FrameIn(parent) : parent;
  bool childClipped = clipped;
  UiRect childClip = clip;
  if (const auto* sv = o.GetComponent<PagedScrollView>();
      sv && sv->isActiveAndEnabled() && sv->clipContent && rn) {
    // Nested scroll views narrow the clip step by step. It binds the children only; the view's own
    // graphic is tested against the clip it inherited.
    childClip = clipped ? clip.Intersect(Bounds(frame)) : Bounds(frame);
    childClipped = true;
  }
  const auto& kids = o.node().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // Children are tried before this object's own rect is looked at, so one that sticks out of its
    // parent can still be hit.
    TreeHit h = HitTree((*it)->object(), frame, groups, childClipped, childClip, point);
    if (h.element) return h;
  }
  if (!rn || (clipped && !clip.Contains(point))) return {};
  const auto* g = o.GetComponent<Graphic>();
  if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) return {};
  if (!InsideFrame(frame, point)) return {};
  return {&o, groups.interactable};
}

void LayoutTree(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  if (auto* l = o.GetComponent<HorizontalLayout>(); l && l->isActiveAndEnabled()) l->Apply();
  if (auto* g = o.GetComponent<GridLayout>(); g && g->isActiveAndEnabled()) g->Apply();
  for (Node* c : o.node().children()) LayoutTree(c->object());
}

}  // namespace

Component* FindControl(SceneObject& object) {
  for (Node* n = &object.node(); n; n = n->parent()) {
    if (Component* c = ControlOn(n->object())) return c;
    if (n->object().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() {
  // The handlers capture this, so they must be gone before the object is.
  Detach();
  Uninstall(*this);
}

void UiSystem::Attach(Input& input) {
  // Attaching again must not leave handlers on the old input. The input is kept as a plain pointer
  // and must outlive the attachment.
  Detach();
  input_ = &input;
  handlerId_ = input.AddHandler([this](const PointerEvent& e) { return HandlePointer(e); }, kInputOrder);
  keyHandlerId_ = input.AddKeyHandler([this](const KeyEvent& e) { return HandleKey(e); }, kInputOrder);
}

void UiSystem::Detach() {
  if (input_) {
    input_->RemoveHandler(handlerId_);
    input_->RemoveKeyHandler(keyHandlerId_);
  }
  input_ = nullptr;
  handlerId_ = -1;
  keyHandlerId_ = -1;
}

bool UiSystem::HandleKey(const KeyEvent& e) {
  TextInput* f = focused();
  switch (e.key) {
    case Key::Text:
      if (!f) return false;
      f->Type(e.text);
      return true;
    case Key::Backspace:
      if (!f) return false;
      f->Backspace();
      return true;
    case Key::Return:
      if (!f) return false;
      f->Submit();
      return true;
    case Key::Back:
      // Ending an edit uses up the key: with a field focused, the first Back only blurs it, and
      // the next one can reach CloseOnBack.
      if (f) {
        f->Blur();
        return true;
      }
      return CloseOnBack::GoBack();
  }
  return false;
}

void UiSystem::Layout() {
  Canvas::SortedLive(layoutCanvases_);
  for (Canvas* c : layoutCanvases_) LayoutTree(c->object());
}

UiHit UiSystem::HitTest(Vec2 screen) {
  Layout();
  std::vector<Canvas*>& canvases = hitCanvases_;
  Canvas::SortedLive(canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    const Vec2 point = screen / c->scaleFactor();
    TreeHit h = HitTree(c->object(), RectNode::RootFrame(c), GroupStateOf(c->object()), false, {}, point);
    if (!h.element) continue;
    UiHit hit{h.element, nullptr, c};
    Component* control = FindControl(*h.element);
    // The control may sit above the element, and a group between them can ignore its parents, so
    // the control's own group state is checked too. On failure the hit keeps its element and a
    // null control, which swallows the press.
    if (control && h.interactable && GroupStateOf(control->object()).interactable &&
        AsHandler(control)->acceptsPointer()) {
      hit.control = control;
    }
    return hit;
  }
  return {};
}

UiSystem::Press* UiSystem::FindPress(int64_t id) {
  for (auto& p : presses_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

PointerData UiSystem::Data(const Press& p, Vec2 screen) const {
  PointerData d;
  d.id = p.id;
  d.screen = screen;
  d.pressScreen = p.pressScreen;
  d.delta = screen - p.lastScreen;
  d.canvas = p.canvas;
  d.scaleFactor = p.canvas ? p.canvas->scaleFactor() : 1.0f;
  d.canvasPoint = screen / d.scaleFactor;
  return d;
}

bool UiSystem::HandlePointer(const PointerEvent& e) {
  if (e.type == PointerEventType::Down) {
    // A repeated Down for an id replaces its entry, keeping ids unique for FindPress.
    std::erase_if(presses_, [&](const Press& p) { return p.id == e.id; });
    const UiHit hit = HitTest(e.screen);
    if (TextInput* f = focused(); f && hit.control != f) f->Blur();
    if (!hit.element) return false;
    Press p{e.id, hit.control, false, false, hit.canvas, e.screen, e.screen};
    if (PointerHandler* h = AsHandler(hit.control)) {
      p.drags = h->takesDrag();
      // Stored before the call so that a CancelAll from the handler finds it; Data reads the local
      // copy, which stays good whatever happens to the list.
      presses_.push_back(p);
      h->OnPointerDown(Data(p, e.screen));
    } else {
      presses_.push_back(p);  // swallowed: its moves and release go nowhere
    }
    return true;
  }
  Press* p = FindPress(e.id);
  if (!p) return false;
  Component* control = p->control.Get();
  // A control gone or disabled since the press gets no more events, yet the pointer remains the
  // UI's and its events still return true.
  PointerHandler* h = control && control->isActiveAndEnabled() ? AsHandler(control) : nullptr;
  if (e.type == PointerEventType::Move) {
    if (!h) return true;
    PointerData d = Data(*p, e.screen);
    if (!p->drags) {
      // Measured in canvas units, so the threshold follows the scale: 30 pixels at a factor of 2
      // are 15 units, beyond the 12.
      const float moved = glm::length(e.screen - p->pressScreen) / std::max(1e-6f, d.scaleFactor);
      Component* parent = nullptr;
      if (moved > kDragThreshold && control->object().node().parent()) {
        for (Node* n = control->object().node().parent(); n && !parent; n = n->parent()) {
          Component* c = ControlOn(n->object());
          if (c && AsHandler(c)->takesDrag()) parent = c;
          if (n->object().GetComponent<Canvas>()) break;
        }
      }
      if (!parent) {
        p->lastScreen = e.screen;
        return true;
      }
      // The old control is cancelled first and gets no release; the ancestor then receives the
      // whole sequence: a press at the original point, the drag's start and this move.
      h->OnPointerCancel();
      p->control = parent;
      p->drags = true;
      // Begin is sent just below; this stops a second one if a later move starts from the press
      // point again.
      p->handedOver = true;
      h = AsHandler(parent);
      h->OnPointerDown(Data(*p, p->pressScreen));
      h->OnBeginDrag(d);
      h->OnDrag(d);
      p->lastScreen = e.screen;
      return true;
    }
    if (p->lastScreen == p->pressScreen && !p->handedOver) h->OnBeginDrag(d);
    h->OnDrag(d);
    p->lastScreen = e.screen;
    return true;
  }
  // Up.
  const Press done = *p;
  // Removed before OnPointerUp, so a CancelAll from the handler does not cancel a finished press;
  // p must not be used from here on, hence the copy.
  std::erase_if(presses_, [&](const Press& q) { return q.id == e.id; });
  if (!h) return true;
  bool inside = false;
  const PointerData d = Data(done, e.screen);
  // Tests the control's own rect alone, not what clips or covers it; without a RectNode, inside
  // stays false.
  if (const auto* rn = control->object().GetComponent<RectNode>())
    inside = InsideFrame(rn->frame(), d.canvasPoint);
  h->OnPointerUp(d, inside);
  return true;
}

namespace {
/// The centre of a shown object's rect in screen pixels; nothing for a hidden or non-rect object.
std::optional<Vec2> ScreenCentre(const SceneObject& object) {
  const auto* rn = object.GetComponent<RectNode>();
  if (!rn || !object.activeInHierarchy()) return std::nullopt;
  const RectFrame f = rn->frame();
  const float k = f.canvas ? f.canvas->scaleFactor() : 1.0f;
  return f.toCanvas.Apply(f.rect.center()) * k;
}

bool Reaches(const UiHit& hit, const SceneObject& object) {
  return hit.control &&
         (&hit.control->object() == &object || object.node().IsChildOf(&hit.control->object().node()));
}
}  // namespace

std::optional<Vec2> UiSystem::TapPoint(const SceneObject& object) {
  // The centre is read from the laid-out rects, as the hit test reads them.
  Layout();
  const std::optional<Vec2> centre = ScreenCentre(object);
  if (!centre || !Reaches(HitTest(*centre), object)) return std::nullopt;
  return centre;
}

bool UiSystem::Click(SceneObject& object) {
  Layout();
  const std::optional<Vec2> at = ScreenCentre(object);
  if (!at) return false;
  const Vec2 centre = *at;
  constexpr int64_t kClickId = -77;
  // Decided before the events, whose handlers may hide or move the object. They are sent even when
  // this is false, and whatever lies at that point then gets the press.
  const bool reached = Reaches(HitTest(centre), object);
  HandlePointer({PointerEventType::Down, kClickId, centre, false});
  HandlePointer({PointerEventType::Up, kClickId, centre, false});
  return reached;
}

void UiSystem::CancelAll() {
  for (auto& p : presses_) {
    // Disabled controls are told as well. The loop walks presses_ itself, so OnPointerCancel must
    // not add or remove presses.
    if (PointerHandler* h = AsHandler(p.control.Get())) h->OnPointerCancel();
  }
  presses_.clear();
}

TextInput* UiSystem::focused() const {
  return TextInput::Focused();
}

// Text that arrives with no input focused is dropped.
void UiSystem::TypeText(std::string_view utf8) {
  if (TextInput* f = focused()) f->Type(utf8);
}
void UiSystem::Backspace() {
  if (TextInput* f = focused()) f->Backspace();
}
void UiSystem::Submit() {
  if (TextInput* f = focused()) f->Submit();
}

}  // namespace engine
