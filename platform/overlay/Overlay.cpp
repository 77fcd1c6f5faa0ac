/*
 * Opens templates as objects that outlive scene loads and, for modal ones, stops game time and
 * sound while they are up. Open and Close drive Hold and Release, which share one counted Pause
 * across all overlays. The path-based methods go through Find and do nothing when the object or
 * component is absent.
 */
#include "platform/overlay/Overlay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {
struct Pause {
  int modal = 0;
  float timeScale = 1;
  bool audioWasPaused = false;
};
Pause& State() {
  static Pause p;
  return p;
}

void Hold() {
  Pause& p = State();
  // Only the first modal saves the state. A second save would store the frozen scale 0, and the
  // game would stay stopped after both had closed.
  if (p.modal++ > 0) return;
  p.timeScale = engine::Time::Current().timeScale;
  engine::Time::Current().timeScale = 0;
  if (engine::AudioSystem* a = engine::AudioSystem::CurrentOrNull()) {
    p.audioWasPaused = a->paused();
    a->SetPaused(true);
  }
}

void Release() {
  Pause& p = State();
  // With two modals open, closing either one takes the count from 2 to 1 and keeps the pause;
  // closing the other reaches 0 and restores.
  if (p.modal == 0 || --p.modal > 0) return;
  engine::Time::Current().timeScale = p.timeScale;
  if (engine::AudioSystem* a = engine::AudioSystem::CurrentOrNull()) a->SetPaused(p.audioWasPaused);
}
}  // namespace

std::unique_ptr<Overlay> Overlay::Open(std::string_view templateName, std::string name, bool modal) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  engine::SceneObject* o = world->Instantiate(templateName);
  if (!o) {
    engine::Log::Error("overlay '" + name + "': its template '" + std::string(templateName) +
                       "' did not load");
    return nullptr;
  }
  o->SetName(std::move(name));
  world->DontDestroyOnLoad(o);
  std::unique_ptr<Overlay> overlay(new Overlay());
  overlay->root_ = o;
  overlay->open_ = true;
  overlay->modal_ = modal;
  // Taken only after the template has loaded, so a failed Open leaves no hold behind.
  if (modal) Hold();
  return overlay;
}

Overlay::~Overlay() {
  Close();
}

void Overlay::Close() {
  if (!open_) return;
  // Cleared first, so the destructor after an explicit Close returns early and cannot release the
  // same hold twice.
  open_ = false;
  if (engine::SceneObject* o = root_.Get()) {
    if (engine::World* world = engine::World::CurrentOrNull()) world->Destroy(o);
  }
  root_.Reset();
  // Runs even if the root object was already gone, keeping the count matched with Open.
  if (modal_) Release();
}

engine::SceneObject* Overlay::root() const {
  return root_.Get();
}

engine::SceneObject* Overlay::Find(std::string_view path) const {
  engine::SceneObject* r = root_.Get();
  engine::Node* n = r ? r->node().Find(path) : nullptr;  // under this overlay's own root
  return n ? &n->object() : nullptr;
}

void Overlay::SetText(std::string_view path, std::string text) {
  if (engine::SceneObject* o = Find(path)) {
    if (auto* t = o->GetComponent<engine::Text>()) t->SetText(std::move(text));
  }
}

void Overlay::SetShown(std::string_view path, bool shown) {
  if (engine::SceneObject* o = Find(path)) o->SetActive(shown);
}

void Overlay::OnPress(std::string_view path, std::function<void()> action) {
  engine::SceneObject* o = Find(path);
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  if (!b) return;
  b->onClick.AddListener(std::move(action));
}

int Overlay::ModalCount() {
  return State().modal;
}

}  // namespace platform
