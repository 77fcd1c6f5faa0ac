/*
 * Carries scene objects and their components from creation through waking, starting and per-frame
 * calls to removal. Activate passes the active state down a tree, RefreshLive derives from it
 * whether a component is live, and SetLive enters it into or takes it out of the callback lists.
 * Destroy marks and queues; RemoveDestroyed later runs the handlers and frees the objects. One
 * array owns all objects, while scenes and nodes point at them with plain pointers, so a node has
 * to leave its list before its object goes.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/TemplateCache.h"

namespace engine {

namespace {
constexpr const char* kPersistentScene = "DontDestroyOnLoad";
}  // namespace

World::World() : templates_(std::make_unique<TemplateCache>()) {
  for (auto& l : lists_) l.items.reserve(1024);
  // Each queue and its buffer get the same room because they are swapped on every pass, so either
  // one may be filled next.
  pendingStart_.reserve(256);
  startBuffer_.reserve(256);
  pendingDestroy_.reserve(256);
  destroyBuffer_.reserve(256);
}

World::~World() {
  // Objects go first, while the scenes they point at still exist. Uninstalling comes last, after
  // the handlers that Clear runs.
  Clear();
  prototypeScene_.reset();
  Uninstall(*this);
}

// ---------------------------------------------------------------- scenes

Scene* World::AddScene(std::string_view name) {
  // Scenes are held by pointer, so a Scene* stays good as the list grows. Names are not checked
  // for duplicates; FindScene returns the first match.
  scenes_.push_back(std::make_unique<Scene>());
  scenes_.back()->name = std::string(name);
  return scenes_.back().get();
}

Scene* World::FindScene(std::string_view name) const {
  for (auto& s : scenes_) {
    if (s->name == name) return s.get();
  }
  return nullptr;
}

Scene* World::SceneFor(SceneObject* parent) {
  if (parent) return parent->scene_;
  // With no active scene, one named "Untitled" is reused or made, so a root object has somewhere
  // to go even after the last scene was unloaded.
  if (!active_) {
    Scene* s = FindScene("Untitled");
    active_ = s ? s : AddScene("Untitled");
  }
  return active_;
}

void World::DontDestroyOnLoad(SceneObject* object) {
  // Only a root can be moved; a child is left alone because it follows its parent's scene.
  if (!object || object->node_.parent()) return;
  if (!persistent_) persistent_ = AddScene(kPersistentScene);
  if (object->scene_ == persistent_) return;
  auto& old = object->scene_->roots;
  old.erase(std::remove(old.begin(), old.end(), &object->node_), old.end());
  persistent_->roots.push_back(&object->node_);
  object->node_.ForEachInSubtree([this](Node& n) { n.object().scene_ = persistent_; });
}

void World::DestroySceneRoots(Scene& scene) {
  // Destroy only marks and queues here, so the root list does not change under this loop.
  for (Node* r : scene.roots) Destroy(&r->object());
}

bool World::UnloadScene(std::string_view name) {
  Scene* s = FindScene(name);
  if (!s) return false;
  DestroySceneRoots(*s);
  if (removing_ > 0) {
    // A destroy handler unloads a scene while objects are being removed: the scene is forgotten
    // once the removal is over, so nothing still in it points at a freed scene meanwhile.
    if (std::find(scenesToForget_.begin(), scenesToForget_.end(), s) == scenesToForget_.end()) {
      scenesToForget_.push_back(s);
    }
    return true;
  }
  // Remove the objects now so nothing points at the forgotten scene.
  RemoveDestroyed();
  ForgetScene(s);
  return true;
}

void World::ForgetScene(Scene* s) {
  // Both pointers are cleared before the scene is freed. The first scene left that is not the
  // persistent one then becomes active; if there is none, SceneFor makes one when needed.
  if (active_ == s) active_ = nullptr;
  if (persistent_ == s) persistent_ = nullptr;
  std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
  if (!active_) {
    for (auto& sc : scenes_) {
      if (sc.get() != persistent_) {
        active_ = sc.get();
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- objects

SceneObject* World::CreateObject(std::string name, Node* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = obj.get();
  // The object's place in objects_, kept so that RemoveObjectTree can find it without a search.
  o->worldIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  Scene* scene = parent ? parent->object().scene_ : SceneFor(nullptr);
  o->scene_ = scene;
  if (parent) {
    o->node_.parent_ = parent;
    parent->children_.push_back(&o->node_);
    o->prototype_ = parent->object().prototype_;
  } else {
    scene->roots.push_back(&o->node_);
  }
  // Set directly, with no handlers run; a component added later is woken by OnComponentAdded. An
  // object under an inactive parent or a prototype starts inactive.
  o->activeInHierarchy_ = !o->prototype_ && (!parent || parent->object().activeInHierarchy_);
  return o;
}

std::vector<Node*>& World::RootList(SceneObject& object) {
  assert(object.scene_);
  return object.scene_->roots;
}

// Leaves the node in no list at all, with scene_ unchanged, so the caller must insert it elsewhere
// or remove the object. A node without a parent must have a scene.
void World::DetachFromParentOrScene(SceneObject& object) {
  Node& n = object.node_;
  auto& list = n.parent_ ? n.parent_->children_ : object.scene_->roots;
  list.erase(std::remove(list.begin(), list.end(), &n), list.end());
  n.parent_ = nullptr;
}

void World::Reparent(SceneObject& object, SceneObject* newParent) {
  DetachFromParentOrScene(object);
  Node& n = object.node_;
  if (newParent) {
    n.parent_ = &newParent->node_;
    newParent->node_.children_.push_back(&n);
  } else {
    Scene* s = object.scene_ && object.scene_ != prototypes_ ? object.scene_ : SceneFor(nullptr);
    s->roots.push_back(&n);
  }
  Scene* scene = newParent ? newParent->scene_ : (object.scene_ ? object.scene_ : SceneFor(nullptr));
  const bool proto = newParent ? newParent->prototype_ : object.prototype_;
  n.ForEachInSubtree([&](Node& x) {
    x.object().scene_ = scene;
    x.object().prototype_ = proto;
  });
  RefreshActive(object);
}

void World::OnComponentAdded(SceneObject& object, Component& c) {
  // On an inactive object the component stays asleep until Activate wakes it. The flag is set
  // before the call so that Awake cannot be run a second time from inside itself.
  if (object.activeInHierarchy_ && !object.isDestroying()) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed or deactivated the object.
    RefreshLive(c);
  }
}

void World::RefreshActive(SceneObject& object) {
  const Node* p = object.node_.parent();
  const bool parentActive = p ? p->object().activeInHierarchy_ : true;
  Activate(object, parentActive);
}

// Works out the active state from the parent's state, the object's own switch and the prototype
// mark. If the result is unchanged the children are not visited, because nothing they inherit has
// changed.
void World::Activate(SceneObject& object, bool parentActive) {
  const bool now = parentActive && object.activeSelf_ && !object.prototype_;
  const bool changed = now != object.activeInHierarchy_;
  object.activeInHierarchy_ = now;
  if (changed) {
    if (now) {
      // Wake (once) and enable each component, in order, as the object becomes active.
      for (size_t i = 0; i < object.components_.size(); ++i) {
        // Looked up by index each time, since Awake may add components and move the array's
        // storage.
        Component& c = *object.components_[i];
        if (c.isDestroying() || object.isDestroying()) continue;
        if (!c.awoken_) {
          c.awoken_ = true;
          c.Awake();
        }
        if (!object.activeInHierarchy_) break;  // Awake deactivated it
        RefreshLive(c);
      }
    } else {
      for (auto& c : object.components_) {
        // Raised for every component here, even a disabled one, whereas liveEpoch_ changes only
        // when a live component stops.
        ++c->runEpoch_;
        RefreshLive(*c);
      }
    }
  }
  // Children follow; copied because handlers may re-parent, into a buffer of this depth that keeps
  // its capacity (activating a prop's pieces mid-play allocates nothing).
  if (changed) {
    const size_t depth = activateDepth_++;
    if (depth == activateChildren_.size()) activateChildren_.emplace_back();
    // The buffer is reached by depth each time and not through a reference, because a deeper call
    // may add a buffer and move the others.
    activateChildren_[depth].assign(object.node_.children_.begin(), object.node_.children_.end());
    for (size_t i = 0; i < activateChildren_[depth].size(); ++i) {
      Node* c = activateChildren_[depth][i];
      // A child that a handler moved elsewhere is skipped. The object's current flag is passed,
      // not the value from the start, as a handler may have switched the object since.
      if (c->parent_ == &object.node_) Activate(c->object(), object.activeInHierarchy_);
    }
    --activateDepth_;
  }
}

void World::RefreshLive(Component& c) {
  const SceneObject& o = *c.owner_;
  const bool live = c.enabled_ && o.activeInHierarchy_ && c.awoken_ && !c.isDestroying();
  SetLive(c, live);
}

// Acts only on a change, so OnEnable and OnDisable alternate. The flag and the lists are updated
// before the handler runs, so a handler that toggles the component again finds a consistent state.
void World::SetLive(Component& c, bool live) {
  if (live == c.live_) return;
  c.live_ = live;
  if (live) {
    AddToLists(c);
    // The queued flag keeps a component that is disabled and enabled again before its Start from
    // being queued twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.emplace_back(&c);
    }
    c.OnEnable();
  } else {
    ++c.liveEpoch_;
    RemoveFromLists(c);
    c.OnDisable();
  }
}

// Bit 0 stands for Update, bit 1 for LateUpdate and bit 2 for FixedUpdate, as in RunList:
// callbacks of 5 enters lists 0 and 2. A component enabled again goes to the end.
void World::AddToLists(Component& c) {
  const uint32_t bits = c.type_->callbacks;
  for (int i = 0; i < 3; ++i) {
    if (!(bits & (1u << i))) continue;
    c.listIndex_[i] = static_cast<int32_t>(lists_[i].items.size());
    lists_[i].items.push_back(&c);
  }
}

void World::RemoveFromLists(Component& c) {
  for (int i = 0; i < 3; ++i) {
    if (c.listIndex_[i] < 0) continue;
    // Leaves a hole instead of erasing, so a RunList loop in progress neither skips nor repeats a
    // neighbour.
    lists_[i].items[static_cast<size_t>(c.listIndex_[i])] = nullptr;
    lists_[i].holes = true;
    c.listIndex_[i] = -1;
    Compact(lists_[i], i);
  }
}

// Closes the holes and keeps the order: A, null, C becomes A at 0 and C at 1. While the list is
// being run it does nothing, and RunList calls it again at the end.
void World::Compact(CallbackList& list, int which) {
  if (list.depth > 0 || !list.holes) return;
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    Component* c = list.items[r];
    if (!c) continue;
    c->listIndex_[which] = static_cast<int32_t>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = false;
}

void World::RunPendingStarts() {
  // A Start may make or enable further components; they land in pendingStart_ while the buffer is
  // being read, and the next pass starts them too.
  while (!pendingStart_.empty()) {
    startBuffer_.clear();
    std::swap(startBuffer_, pendingStart_);
    for (auto& ref : startBuffer_) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared before the checks, so a component that is disabled now can be queued again when it
      // is next enabled.
      c->startQueued_ = false;
      // A component whose object is already on its way out (a second singleton copy destroying
      // itself in Awake) never starts.
      if (c->started_ || !c->live_ || c->isDestroying() || c->object().isDestroying()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunList(int which) {
  CallbackList& list = lists_[which];
  ++list.depth;
  // Fixed at the start, so components added during the run wait for the next one. Those not yet
  // started are skipped as well.
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (!c || !c->started_) continue;
    switch (which) {
      case 0:
        c->Update();
        break;
      case 1:
        c->LateUpdate();
        break;
      default:
        c->FixedUpdate();
        break;
    }
  }
  --list.depth;
  Compact(list, which);
}

void World::FixedUpdate() {
  RunPendingStarts();
  RunList(2);
}

void World::Update() {
  RunPendingStarts();
  RunList(0);
}

void World::LateUpdate() {
  // Starts nothing: a component enabled during Update gets its Start in the next FixedUpdate or
  // Update, and its first LateUpdate after that.
  RunList(1);
}

// ---------------------------------------------------------------- destruction

void World::Destroy(SceneObject* object) {
  if (!object || object->isDestroying()) return;
  // The whole subtree is marked but queued as one entry, so a later Destroy of a child does
  // nothing.
  object->node_.ForEachInSubtree([](Node& n) { n.object().destroying_ = true; });
  pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->isDestroying()) return;
  component->destroying_ = true;
  pendingDestroy_.emplace_back(component);
}

void World::DestroyHandlers(SceneObject& object) {
  // All components are switched off before the first OnDestroy, so every OnDisable comes ahead of
  // it.
  for (auto& c : object.components_) {
    ++c->runEpoch_;
    SetLive(*c, false);
  }
  for (auto& c : object.components_) {
    if (c->awoken_) {
      // Makes OnDestroy run once even when a child was queued on its own and is reached again
      // through its parent. A component that never woke gets none.
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  // Copied because handlers may re-parent, into a buffer of this depth that keeps its capacity.
  const size_t depth = destroyDepth_++;
  if (depth == destroyChildren_.size()) destroyChildren_.emplace_back();
  destroyChildren_[depth].assign(object.node_.children_.begin(), object.node_.children_.end());
  for (size_t i = 0; i < destroyChildren_[depth].size(); ++i)
    DestroyHandlers(destroyChildren_[depth][i]->object());
  --destroyDepth_;
}

void World::RemoveObjectTree(SceneObject& object) {
  // Children first, so parents outlive the nodes that point at them.
  while (!object.node_.children_.empty()) {
    SceneObject& child = object.node_.children_.back()->object();
    RemoveObjectTree(child);
  }
  // Also takes the node out of its parent's child list, which is what ends the caller's loop over
  // the children.
  DetachFromParentOrScene(object);
  object.components_.clear();
  const size_t idx = object.worldIndex_;
  assert(objects_[idx].get() == &object);
  // Fills the gap with the last object: of five, removing index 1 moves the object at 4 to 1 and
  // corrects its stored index. The reference is dead after pop_back.
  if (idx != objects_.size() - 1) {
    std::swap(objects_[idx], objects_.back());
    objects_[idx]->worldIndex_ = idx;
  }
  objects_.pop_back();
}

void World::RemoveDestroyed() {
  ++removing_;
  // Handlers may destroy more, so batches are taken until none is queued.
  while (!pendingDestroy_.empty()) {
    destroyBuffer_.clear();
    std::swap(destroyBuffer_, pendingDestroy_);
    // Handlers first for the whole batch, then removal, so handlers may still look at siblings.
    for (auto& ref : destroyBuffer_) {
      Object* o = ref.Get();
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        DestroyHandlers(*so);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        ++c->runEpoch_;
        SetLive(*c, false);
        if (c->awoken_) {
          c->awoken_ = false;
          c->OnDestroy();
        }
      }
    }
    for (auto& ref : destroyBuffer_) {
      // Resolved again, because an earlier removal in this batch may already have freed it.
      Object* o = ref.Get();
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        RemoveObjectTree(*so);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        auto& list = c->owner_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      }
    }
  }
  if (--removing_ == 0 && !scenesToForget_.empty()) {
    std::vector<Scene*> forget;
    forget.swap(scenesToForget_);
    for (Scene* sc : forget) {
      if (!sc->roots.empty()) continue;  // something was put into it meanwhile: keep it
      ForgetScene(sc);
    }
  }
}

void World::Clear() {
  for (auto& s : scenes_) DestroySceneRoots(*s);
  if (prototypes_) DestroySceneRoots(*prototypes_);
  // Must come before the scenes are dropped, since removing a root object edits its scene's root
  // list.
  RemoveDestroyed();
  assert(objects_.empty());
  objects_.clear();
  scenes_.clear();
  active_ = persistent_ = nullptr;
}

// ---------------------------------------------------------------- look-ups

SceneObject* World::FindObject(std::string_view name) const {
  for (auto& s : scenes_) {
    // Children and roots are pushed in reverse so they come off in order: roots A (with B and C)
    // and D are visited as A, B, C, D. An inactive object hides its whole subtree.
    std::vector<Node*> stack(s->roots.rbegin(), s->roots.rend());
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      SceneObject& o = n->object();
      if (!o.activeInHierarchy_) continue;
      if (o.name_ == name && !o.isDestroying()) return &o;
      for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

// Splits at the first slash: "Canvas/Panel/Title" looks for a root Canvas, then for Panel/Title
// below it. If that root lacks the rest, the next one of the same name is tried. Unlike
// FindObject, it also returns inactive objects.
SceneObject* World::FindPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& s : scenes_) {
    for (Node* r : s->roots) {
      if (r->object().name_ != first) continue;
      if (slash == std::string_view::npos) return &r->object();
      if (Node* n = r->Find(path.substr(slash + 1))) return &n->object();
    }
  }
  return nullptr;
}

}  // namespace engine

namespace engine {

SceneObject* World::CreatePrototypeObject(std::string name, Node* parent) {
  if (!prototypes_) {
    // Kept outside scenes_, so the look-ups and UnloadScene do not reach templates.
    prototypeScene_ = std::make_unique<Scene>();
    prototypeScene_->name = "(templates)";
    prototypes_ = prototypeScene_.get();
  }
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = obj.get();
  o->worldIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  o->scene_ = prototypes_;
  o->prototype_ = true;
  o->activeInHierarchy_ = false;
  if (parent) {
    o->node_.parent_ = parent;
    parent->children_.push_back(&o->node_);
  } else {
    prototypes_->roots.push_back(&o->node_);
  }
  return o;
}

void World::MoveIntoScene(SceneObject& root, Node* parent) {
  // Detach from the templates list, then re-parent into the live hierarchy and activate.
  DetachFromParentOrScene(root);
  root.scene_ = nullptr;
  // Must be cleared before RefreshActive, as Activate holds any prototype inactive.
  root.node_.ForEachInSubtree([](Node& x) { x.object().prototype_ = false; });
  Node& n = root.node_;
  Scene* scene = parent ? parent->object().scene_ : SceneFor(nullptr);
  if (parent) {
    n.parent_ = parent;
    parent->children_.push_back(&n);
  } else {
    scene->roots.push_back(&n);
  }
  n.ForEachInSubtree([scene](Node& x) { x.object().scene_ = scene; });
  n.MarkDirty();
  // Comes last because it may run Awake and OnEnable, which should find the parent, scene and pose
  // already in place.
  RefreshActive(root);
}

}  // namespace engine
