// The writing side of the scene files: cloning live subtrees (references inside the copy point into
// the copy) and dumping objects as JSON, through the component types' one field description.
#include <algorithm>
#include <functional>

#include "engine/scene/SceneReader.h"

namespace engine {

// Saves the pair of base addresses in use before setting the new one, so a base can be pushed
// while another is active. Each push needs its matching PopCloneBase, which reads the back of the
// stack without checking that it is empty.
void Reflector::PushCloneBase(const void* src, void* dst) {
  cloneStack_.emplace_back(cloneSrc_, cloneDst_);
  cloneSrc_ = src;
  cloneDst_ = dst;
}
void Reflector::PopCloneBase() {
  cloneSrc_ = cloneStack_.back().first;
  cloneDst_ = cloneStack_.back().second;
  cloneStack_.pop_back();
}

namespace {

// ------------------------------------------------------------------ save

class JsonWriter final : public Reflector {
 public:
  JsonWriter(const SceneObject& root) : Reflector(Mode::Save), root_(root) {}
  using Reflector::Field;

  // Target's own Reflect drives the work: it calls back into the Field overloads, which put values
  // into whatever container is on top of stack_. The pointer to the local object is popped before
  // return, so the stack never keeps an address that is gone.
  template <typename T>
  json Write(T& target) {
    json out = json::object();
    stack_.push_back(&out);
    target.Reflect(*this);
    stack_.pop_back();
    return out;
  }
  void Field(const char* name, bool& v) override { Put(name, v); }
  void Field(const char* name, int32_t& v) override { Put(name, v); }
  void Field(const char* name, float& v) override { Put(name, v); }
  void Field(const char* name, std::string& v) override { Put(name, v); }
  void Field(const char* name, Vec2& v) override { Put(name, json::array({v.x, v.y})); }
  void Field(const char* name, Vec3& v) override { Put(name, json::array({v.x, v.y, v.z})); }
  void Field(const char* name, Vec4& v) override { Put(name, json::array({v.x, v.y, v.z, v.w})); }
  // A rotation is written as three Euler angles, not four quaternion parts, so it has the same
  // three-number form as the "rotation" entry in DumpObject.
  void Field(const char* name, Quat& v) override {
    const Vec3 e = EulerAngles(v);
    Put(name, json::array({e.x, e.y, e.z}));
  }
  void Field(const char* name, Color& v) override { Put(name, json::array({v.r, v.g, v.b, v.a})); }

 protected:
  // Writes a reference as text. With root Shop holding Panel and Panel holding Button, a reference
  // to Button gives "Panel/Button", and one to a component of type Label on it gives
  // "Panel/Button:Label". A handle that no longer resolves becomes null.
  void RefField(const char* name, Handle& handle, const RefType&) override {
    Object* o = HandleTable::Current().Resolve(handle);
    if (!o) {
      Put(name, nullptr);
      return;
    }
    const SceneObject* so = dynamic_cast<SceneObject*>(o);
    std::string suffix;
    if (auto* c = dynamic_cast<Component*>(o)) {
      so = &c->object();
      suffix = ":" + c->type().name;
    }
    std::string path;
    if (so->node().IsChildOf(&root_.node())) {
      // Walks upward from the target, so each name goes in front of the path built so far. The
      // root's own name is left out.
      for (const Node* n = &so->node(); n != &root_.node(); n = n->parent()) {
        path = n->object().name() + (path.empty() ? "" : "/") + path;
      }
      // The loop adds nothing when the target is the root itself; "." keeps that apart from an
      // empty string.
      if (path.empty()) path = ".";
    } else {
      path = "/" + so->Path();
    }
    Put(name, path + suffix);
  }
  void EnumField(const char* name, int32_t& value, std::span<const std::string_view> names) override {
    // A value with a name is saved as that name, others as the raw number: with names Off and On,
    // 1 gives "On" and 5 stays 5, so an unknown value is not lost.
    if (value >= 0 && static_cast<size_t>(value) < names.size())
      Put(name, std::string(names[static_cast<size_t>(value)]));
    else
      Put(name, value);
  }
  size_t BeginList(const char* name, size_t size) override {
    // The list's elements arrive with a null name, which makes Put append to this array until
    // EndList takes it off the stack.
    json* arr = Put(name, json::array());
    stack_.push_back(arr);
    return size;
  }
  void EndList() override { stack_.pop_back(); }
  void BeginElement(size_t) override {}
  void EndElement() override {}
  bool BeginRecord(const char* name) override {
    json* obj = Put(name, json::object());
    stack_.push_back(obj);
    return true;
  }
  void EndRecord() override { stack_.pop_back(); }

 private:
  // Stores a value in the open container and returns its address there. A null name appends, so
  // the top must then be an array; a repeated name replaces the earlier value. The address holds
  // only until the parent gets another entry, which is enough because a nested list or record is
  // closed before its next sibling is written.
  json* Put(const char* name, json value) {
    json& top = *stack_.back();
    if (!name) {
      top.push_back(std::move(value));
      return &top.back();
    }
    top[name] = std::move(value);
    return &top[name];
  }
  const SceneObject& root_;
  std::vector<json*> stack_;
};

// ------------------------------------------------------------------ clone

class CloneReflector final : public Reflector {
 public:
  /// `remap`: source handle key to the copy's handle, sorted by key.
  CloneReflector(const std::vector<std::pair<uint64_t, Handle>>& remap)
      : Reflector(Mode::Clone), remap_(remap) {}
  using Reflector::Field;
  // Reflects the copy, not the source: each Field call receives a member of dst and fills it from
  // the matching place in src.
  void Copy(const Component& src, Component& dst) {
    PushCloneBase(&src, &dst);
    dst.Reflect(*this);
    PopCloneBase();
  }
  void Field(const char*, bool& v) override { v = Src(v); }
  void Field(const char*, int32_t& v) override { v = Src(v); }
  void Field(const char*, float& v) override { v = Src(v); }
  void Field(const char*, std::string& v) override { v = Src(v); }
  void Field(const char*, Vec2& v) override { v = Src(v); }
  void Field(const char*, Vec3& v) override { v = Src(v); }
  void Field(const char*, Vec4& v) override { v = Src(v); }
  void Field(const char*, Quat& v) override { v = Src(v); }
  void Field(const char*, Color& v) override { v = Src(v); }

 protected:
  // A target inside the copied tree is swapped for its copy. One that is not in remap_, such as an
  // outside object or a component that was skipped, keeps the source's handle, so the copy shares
  // it.
  void RefField(const char*, Handle& handle, const RefType&) override {
    const Handle src = Src(handle);
    const uint64_t key = Key(src);
    auto it = std::lower_bound(remap_.begin(), remap_.end(), key,
                               [](const std::pair<uint64_t, Handle>& e, uint64_t k) { return e.first < k; });
    handle = it == remap_.end() || it->first != key ? src : it->second;
  }
  void EnumField(const char*, int32_t&, std::span<const std::string_view>) override {}
  size_t BeginList(const char*, size_t s) override { return s; }
  void EndList() override {}
  void BeginElement(size_t) override {}
  void EndElement() override {}
  bool BeginRecord(const char*) override { return true; }
  void EndRecord() override {}

 public:
  // Puts the index in the upper 32 bits and the generation in the lower, so index 3 with
  // generation 2 gives 3 * 4294967296 + 2 = 12884901890. A reused index with another generation
  // therefore does not match.
  static uint64_t Key(Handle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

 private:
  // Only the address of the copy's field leads to the source value, so fields must be passed as
  // references to the real members; a temporary would have an unrelated address.
  template <typename T>
  const T& Src(const T& dst) const {
    return *static_cast<const T*>(CloneSource(&dst));
  }
  // Held by reference: the list must outlive the reflector and stay sorted, since RefField does a
  // binary search in it.
  const std::vector<std::pair<uint64_t, Handle>>& remap_;
};

}  // namespace

// ------------------------------------------------------------------ structural copy

SceneObject* Cloner::Copy(World& world, const SceneObject& src, Node* parent) {
  // The world's lists keep the room the largest copy so far grew (a level's copy reuses the last
  // level's); a copy made while another is under way (from a component's constructor) has its own.
  std::vector<std::pair<uint64_t, Handle>> ownRemap;
  std::vector<std::pair<const Component*, Component*>> ownPairs;
  const bool nested = world.cloning_;
  auto& remap = nested ? ownRemap : world.cloneRemap_;
  auto& pairs = nested ? ownPairs : world.clonePairs_;
  world.cloning_ = true;
  remap.clear();
  pairs.clear();
  // The whole tree is built before any field is copied, because a field may refer to an object or
  // component that comes later in the tree.
  SceneObject* copy = CopyTree(world, src, parent, remap, pairs);
  std::sort(remap.begin(), remap.end(),
            [](const std::pair<uint64_t, Handle>& a, const std::pair<uint64_t, Handle>& b) {
              return a.first < b.first;
            });
  CloneReflector r(remap);
  for (auto& [s, d] : pairs) r.Copy(*s, *d);
  // Put back only after the fields are done, since r reads the shared lists until then. A nested
  // copy leaves the flag true for the outer one.
  world.cloning_ = nested;
  return copy;
}

SceneObject* Cloner::CopyTree(World& world, const SceneObject& src, Node* parent,
                              std::vector<std::pair<uint64_t, Handle>>& remap,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
  // A prototype object is never active in the hierarchy, so its components do not wake while their
  // fields are still unset.
  SceneObject* o = world.CreatePrototypeObject(src.name(), parent);
  // Room for one more: a component often adds another to its object when it wakes (an outline, say).
  if (!src.components_.empty()) o->components_.reserve(src.components_.size() + 1);
  o->node_.children_.reserve(src.node_.children_.size());
  o->layer_ = src.layer_;
  o->tag_ = src.tag_;
  o->activeSelf_ = src.activeSelf_;
  o->node_.localPosition_ = src.node_.localPosition_;
  o->node_.localRotation_ = src.node_.localRotation_;
  o->node_.localScale_ = src.node_.localScale_;
  remap.emplace_back(CloneReflector::Key(src.handle()), o->handle());
  for (auto& c : src.components_) {
    // A component on its way out gets neither a copy nor a remap entry.
    if (c->isDestroying()) continue;
    Component* made = c->type().create ? c->type().create() : nullptr;
    // A type that cannot be created costs only this component: it is logged and the rest of the
    // tree is still copied.
    if (!made) {
      Log::Error("cannot copy component '" + c->type().name + "' of '" + src.Path() +
                 "': no default constructor");
      continue;
    }
    made->enabled_ = c->enabled_;
    o->AddComponentRaw(made, c->type());
    remap.emplace_back(CloneReflector::Key(c->handle()), made->handle());
    pairs.emplace_back(c.get(), made);
  }
  for (Node* child : src.node_.children_) {
    if (child->object().isDestroying()) continue;
    CopyTree(world, child->object(), &o->node_, remap, pairs);
  }
  return o;
}

// ------------------------------------------------------------------ dump and apply

json DumpObject(const SceneObject& root) {
  // Calls itself for the children but always hands the outermost root to JsonWriter, so references
  // deep in the tree are still written relative to that root.
  std::function<json(const SceneObject&)> dump = [&](const SceneObject& o) {
    json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    j["layer"] = o.layer();
    const Vec3 p = o.node().localPosition();
    const Vec3 e = o.node().localEulerAngles();
    const Vec3 s = o.node().localScale();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = {e.x, e.y, e.z};
    j["scale"] = {s.x, s.y, s.z};
    json comps = json::array();
    for (auto& c : o.components()) {
      JsonWriter w(root);
      json cj = w.Write(*c);
      // Set after the fields are written, so the type name wins over a field that is itself called
      // "type".
      cj["type"] = c->type().name;
      // Written only when false, so a missing "enabled" means true; a missing "children" likewise
      // means none.
      if (!c->enabled()) cj["enabled"] = false;
      comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json children = json::array();
    for (Node* ch : o.node().children()) children.push_back(dump(ch->object()));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
  };
  return dump(root);
}

// With nlohmann's dump a negative indent gives one compact line, and zero gives line breaks
// without indentation.
std::string DumpJson(const SceneObject& root, int indent) {
  return DumpObject(root).dump(indent);
}

}  // namespace engine
