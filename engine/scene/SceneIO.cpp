// Loading scenes and templates from JSON, cloning live subtrees and dumping them, all through the
// component types' one field description (Reflect).
#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Serialize.h"
#include "engine/scene/TemplateCache.h"
#include "engine/scene/World.h"

namespace engine {

using json = nlohmann::json;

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

std::string KindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// A number that fits a float (a double beyond its range would read as infinity).
bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const float f = j.get<float>();
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

bool ReadFloats(const json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!ReadFloat(j[i], out[i])) return false;
  }
  return true;
}

// A whole number (written as an integer or as a float without a fraction) within int32's range.
bool ReadInt32(const json& j, int32_t& out) {
  const auto v = JsonInteger(j, INT32_MIN, INT32_MAX);
  if (v) out = static_cast<int32_t>(*v);
  return v.has_value();
}

bool ReadColor(const json& j, Color& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    for (char ch : s) {
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    }
    const uint32_t v = static_cast<uint32_t>(std::stoul(s, nullptr, 16));
    if (s.size() == 6) {
      c = Color::Hex(v);
    } else {
      c = Color::Hex(v >> 8, static_cast<float>(v & 255) / 255.0f);
    }
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (j.is_array() && j.size() == 3 && ReadFloats(j, f, 3)) {
    c = {f[0], f[1], f[2], 1};
    return true;
  }
  if (ReadFloats(j, f, 4)) {
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  return false;
}

// ------------------------------------------------------------------ load

struct PendingRef {
  Handle* slot;
  std::string path;
  const RefType* type;
  std::string context;
};

class JsonReader final : public Reflector {
 public:
  JsonReader(std::vector<std::string>& errors, std::vector<PendingRef>* refs)
      : Reflector(Mode::Load), errors_(errors), refs_(refs) {}
  using Reflector::Field;

  /// Reads `data` into `target` through its description; reports keys it did not use.
  template <typename T>
  void Read(const json& data, T& target, const std::string& context, const std::set<std::string>& ignore) {
    context_ = context;
    Frame f{&data, {}, 0, true};
    frames_.push_back(f);
    target.Reflect(*this);
    CheckUnused(frames_.back(), ignore);
    frames_.pop_back();
  }

  void Field(const char* name, bool& v) override {
    if (const json* j = Get(name)) {
      if (j->is_boolean())
        v = j->get<bool>();
      else
        Fail(name, "expected true or false, found " + KindName(*j));
    }
  }
  void Field(const char* name, int32_t& v) override {
    if (const json* j = Get(name)) {
      if (ReadInt32(*j, v)) return;
      if (j->is_number_integer())
        Fail(name, "integer out of 32-bit range");
      else if (j->is_number_float())
        Fail(name, "expected a 32-bit integer, found " + j->dump());
      else
        Fail(name, "expected an integer, found " + KindName(*j));
    }
  }
  void Field(const char* name, float& v) override {
    if (const json* j = Get(name)) {
      if (ReadFloat(*j, v)) return;
      if (j->is_number())
        Fail(name, "number " + j->dump() + " is out of a float's range");
      else
        Fail(name, "expected a number, found " + KindName(*j));
    }
  }
  void Field(const char* name, std::string& v) override {
    if (const json* j = Get(name)) {
      if (j->is_string())
        v = j->get<std::string>();
      else
        Fail(name, "expected a string, found " + KindName(*j));
    }
  }
  void Field(const char* name, Vec2& v) override { Floats(name, &v.x, 2); }
  void Field(const char* name, Vec3& v) override { Floats(name, &v.x, 3); }
  void Field(const char* name, Vec4& v) override { Floats(name, &v.x, 4); }
  void Field(const char* name, Quat& v) override {
    Vec3 e{0};
    if (const json* j = Get(name)) {
      if (ReadFloats(*j, &e.x, 3))
        v = Euler(e);
      else
        Fail(name, "expected Euler angles [x, y, z], found " + KindName(*j));
    }
  }
  void Field(const char* name, Color& v) override {
    if (const json* j = Get(name)) {
      if (!ReadColor(*j, v)) Fail(name, "expected a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB\")");
    }
  }

 protected:
  void RefField(const char* name, Handle& handle, const RefType& type) override {
    const json* j = Get(name);
    if (!j || j->is_null()) return;
    if (!j->is_string()) {
      Fail(name, "expected a reference path, found " + KindName(*j));
      return;
    }
    if (!refs_) {
      Fail(name, "references cannot be set here");
      return;
    }
    refs_->push_back({&handle, j->get<std::string>(), &type, FieldContext(name)});
  }
  void EnumField(const char* name, int32_t& value, std::span<const std::string_view> names) override {
    const json* j = Get(name);
    if (!j) return;
    if (j->is_number_integer()) {
      int32_t x = -1;
      if (ReadInt32(*j, x) && x >= 0 && static_cast<size_t>(x) < names.size()) {
        value = x;
        return;
      }
    } else if (j->is_string()) {
      const std::string s = j->get<std::string>();
      for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == s) {
          value = static_cast<int32_t>(i);
          return;
        }
      }
      std::string all;
      for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
      Fail(name, "unknown enum name '" + s + "' (expected one of " + all + ")");
      return;
    }
    Fail(name, "expected an enum name, found " + KindName(*j));
  }
  size_t BeginList(const char* name, size_t) override {
    const json* j = Get(name);
    if (!j) return kAbsent;
    if (!j->is_array()) {
      Fail(name, "expected a list, found " + KindName(*j));
      return kAbsent;
    }
    frames_.push_back({j, Label(name), 0, false});
    return j->size();
  }
  void EndList() override { frames_.pop_back(); }
  void BeginElement(size_t index) override { frames_.back().index = index; }
  void EndElement() override {}
  bool BeginRecord(const char* name) override {
    const json* j = Get(name);
    if (!j) return false;
    if (!j->is_object()) {
      Fail(name, "expected an object, found " + KindName(*j));
      return false;
    }
    frames_.push_back({j, Label(name), 0, true});
    return true;
  }
  void EndRecord() override {
    CheckUnused(frames_.back(), {});
    frames_.pop_back();
  }

 private:
  struct Frame {
    const json* node;
    std::string label;
    size_t index;
    bool isObject;
    std::set<std::string> used;
  };
  const json* Get(const char* name) {
    Frame& f = frames_.back();
    if (!name) {
      if (f.isObject || f.index >= f.node->size()) return nullptr;
      return &(*f.node)[f.index];
    }
    if (!f.isObject) return nullptr;
    // "type" and "enabled" name the component itself in data; a field may not take those names.
    assert(frames_.size() > 1 || (std::string_view(name) != "type" && std::string_view(name) != "enabled"));
    f.used.insert(name);
    auto it = f.node->find(name);
    return it == f.node->end() ? nullptr : &*it;
  }
  std::string Label(const char* name) const {
    const Frame& f = frames_.back();
    if (name) return name;
    return "[" + std::to_string(f.index) + "]";
  }
  std::string FieldContext(const char* name) const {
    std::string path;
    for (size_t i = 1; i < frames_.size(); ++i) {
      path += frames_[i].label;
      if (!frames_[i].isObject) path += "[" + std::to_string(frames_[i].index) + "]";
      path += ".";
    }
    path += name ? std::string(name) : std::string();
    if (!name && !path.empty() && path.back() == '.') path.pop_back();
    return path.empty() ? context_ : context_ + "." + path;
  }
  void Fail(const char* name, const std::string& what) {
    errors_.push_back(FieldContext(name) + ": " + what);
  }
  void Floats(const char* name, float* out, size_t n) {
    if (const json* j = Get(name)) {
      float tmp[4];
      if (ReadFloats(*j, tmp, n))
        std::copy(tmp, tmp + n, out);
      else
        Fail(name, "expected a list of " + std::to_string(n) + " numbers, found " + KindName(*j));
    }
  }
  void CheckUnused(const Frame& f, const std::set<std::string>& ignore) {
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
      if (!f.used.count(it.key()) && !ignore.count(it.key())) {
        errors_.push_back(FieldContext(nullptr) + (f.label.empty() ? "" : "") + ": unknown field '" +
                          it.key() + "'");
      }
    }
  }

  std::vector<std::string>& errors_;
  std::vector<PendingRef>* refs_;
  std::vector<Frame> frames_;
  std::string context_;
};

// ------------------------------------------------------------------ save

class JsonWriter final : public Reflector {
 public:
  JsonWriter(const SceneObject& root) : Reflector(Mode::Save), root_(root) {}
  using Reflector::Field;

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
  void Field(const char* name, Quat& v) override {
    const Vec3 e = EulerAngles(v);
    Put(name, json::array({e.x, e.y, e.z}));
  }
  void Field(const char* name, Color& v) override { Put(name, json::array({v.r, v.g, v.b, v.a})); }

 protected:
  void RefField(const char* name, Handle& handle, const RefType&) override {
    Object* o = HandleTable::Resolve(handle);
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
      for (const Node* n = &so->node(); n != &root_.node(); n = n->parent()) {
        path = n->object().name() + (path.empty() ? "" : "/") + path;
      }
      if (path.empty()) path = ".";
    } else {
      path = "/" + so->Path();
    }
    Put(name, path + suffix);
  }
  void EnumField(const char* name, int32_t& value, std::span<const std::string_view> names) override {
    if (value >= 0 && static_cast<size_t>(value) < names.size())
      Put(name, std::string(names[static_cast<size_t>(value)]));
    else
      Put(name, value);
  }
  size_t BeginList(const char* name, size_t size) override {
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
  CloneReflector(const std::unordered_map<uint64_t, Handle>& remap) : Reflector(Mode::Clone), remap_(remap) {}
  using Reflector::Field;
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
  void RefField(const char*, Handle& handle, const RefType&) override {
    const Handle src = Src(handle);
    auto it = remap_.find(Key(src));
    handle = it == remap_.end() ? src : it->second;
  }
  void EnumField(const char*, int32_t&, std::span<const std::string_view>) override {}
  size_t BeginList(const char*, size_t s) override { return s; }
  void EndList() override {}
  void BeginElement(size_t) override {}
  void EndElement() override {}
  bool BeginRecord(const char*) override { return true; }
  void EndRecord() override {}

 public:
  static uint64_t Key(Handle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

 private:
  template <typename T>
  const T& Src(const T& dst) const {
    return *static_cast<const T*>(CloneSource(&dst));
  }
  const std::unordered_map<uint64_t, Handle>& remap_;
};

}  // namespace

// ------------------------------------------------------------------ structural copy

class Cloner {
 public:
  /// Copies `src` and its subtree as never-active template objects under `parent` (or at the top
  /// of the templates list); the caller moves the copy where it belongs.
  static SceneObject* Copy(World& world, const SceneObject& src, Node* parent) {
    std::unordered_map<uint64_t, Handle> remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    SceneObject* copy = CopyTree(world, src, parent, remap, pairs);
    CloneReflector r(remap);
    for (auto& [s, d] : pairs) r.Copy(*s, *d);
    return copy;
  }

 private:
  static SceneObject* CopyTree(World& world, const SceneObject& src, Node* parent,
                               std::unordered_map<uint64_t, Handle>& remap,
                               std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject* o = world.CreatePrototypeObject(src.name(), parent);
    o->layer_ = src.layer_;
    o->tag_ = src.tag_;
    o->activeSelf_ = src.activeSelf_;
    o->node_.localPosition_ = src.node_.localPosition_;
    o->node_.localRotation_ = src.node_.localRotation_;
    o->node_.localScale_ = src.node_.localScale_;
    remap[CloneReflector::Key(src.handle())] = o->handle();
    for (auto& c : src.components_) {
      if (c->isDestroying()) continue;
      Component* made = c->type().create ? c->type().create() : nullptr;
      if (!made) {
        Log::Error("cannot copy component '" + c->type().name + "' of '" + src.Path() +
                   "': no default constructor");
        continue;
      }
      made->enabled_ = c->enabled_;
      o->AddComponentRaw(made, c->type());
      remap[CloneReflector::Key(c->handle())] = made->handle();
      pairs.emplace_back(c.get(), made);
    }
    for (Node* child : src.node_.children_) {
      if (child->object().isDestroying()) continue;
      CopyTree(world, child->object(), &o->node_, remap, pairs);
    }
    return o;
  }
};

// ------------------------------------------------------------------ loading files

// Levels of objects at and below `root` (1 for an object without children).
int TreeHeight(const SceneObject& root) {
  int height = 0;
  std::vector<std::pair<const Node*, int>> stack{{&root.node(), 1}};
  while (!stack.empty()) {
    const auto [n, depth] = stack.back();
    stack.pop_back();
    height = std::max(height, depth);
    for (const Node* c : n->children()) stack.emplace_back(c, depth + 1);
  }
  return height;
}

class SceneLoader {
 public:
  SceneLoader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  /// Builds the template `name` from its document and caches its prototype (replacing one of that
  /// name); nullptr and `error` when the document is not a valid template.
  static SceneObject* BuildTemplate(World& world, const std::string& name, const json& doc,
                                    std::string* error) {
    auto& cache = *world.templates_;
    cache.loading.push_back(name);
    SceneLoader loader(world, "templates/" + name + ".json");
    SceneObject* root = loader.Build(doc, nullptr, "", 0, 1);
    cache.loading.pop_back();
    if (root && loader.errors_.empty()) loader.ResolveRefs({root}, root);
    if (!root || !loader.errors_.empty()) {
      if (root) loader.DestroyBuilt({root});
      if (error) *error = loader.ErrorText();
      return nullptr;
    }
    if (SceneObject* old = cache.prototypes[name].Get()) {
      world.Destroy(old);
      world.RemoveDestroyed();
    }
    cache.prototypes[name] = root;
    return root;
  }

  /// Builds the objects of `entries` as template objects; false when any error was found.
  bool BuildList(const json& entries, Node* parent, const std::string& parentPath) {
    if (!entries.is_array()) {
      errors_.push_back(file_ + ": " + (parentPath.empty() ? "objects" : parentPath + ".children") +
                        ": expected a list of objects");
      return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) Build(entries[i], parent, parentPath, i, 1);
    return errors_.empty();
  }

  /// Builds one object of the file and its children; `depth` is its level in the tree (1 at the top).
  SceneObject* Build(const json& e, Node* parent, const std::string& parentPath, size_t index, int depth) {
    const std::string fallback =
        parentPath + (parentPath.empty() ? "" : "/") + "[" + std::to_string(index) + "]";
    if (!e.is_object()) {
      errors_.push_back(file_ + ": " + fallback + ": expected an object, found " + KindName(e));
      return nullptr;
    }
    if (depth > World::kMaxObjectDepth) {
      errors_.push_back(file_ + ": " + fallback + ": objects nested deeper than " +
                        std::to_string(World::kMaxObjectDepth) + " levels");
      return nullptr;
    }
    std::string name =
        e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : std::string();
    SceneObject* o = nullptr;
    const bool instance = e.contains("template");
    if (auto t = e.find("template"); t != e.end()) {
      if (!t->is_string()) {
        errors_.push_back(file_ + ": " + fallback + ": 'template' must be a template name");
        return nullptr;
      }
      std::string err;
      SceneObject* proto = world_.LoadTemplate(t->get<std::string>(), &err);
      if (!proto) {
        errors_.push_back(file_ + ": " + fallback + ": template '" + t->get<std::string>() + "': " + err);
        return nullptr;
      }
      if (depth - 1 + TreeHeight(*proto) > World::kMaxObjectDepth) {
        errors_.push_back(file_ + ": " + fallback + ": template '" + t->get<std::string>() +
                          "' puts objects deeper than " + std::to_string(World::kMaxObjectDepth) + " levels");
        return nullptr;
      }
      o = Cloner::Copy(world_, *proto, parent);
      if (!name.empty()) o->SetName(name);
    } else {
      o = world_.CreatePrototypeObject(name.empty() ? "Object" : name, parent);
    }
    const std::string path = parentPath + (parentPath.empty() ? "" : "/") + o->name();
    const std::string where = file_ + ": " + path;
    static const std::set<std::string> kKeys = {"name",     "template", "active", "layer",      "tag",
                                                "position", "rotation", "scale",  "components", "children"};
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (!kKeys.count(it.key())) errors_.push_back(where + ": unknown key '" + it.key() + "'");
    }
    if (auto a = e.find("active"); a != e.end()) {
      if (a->is_boolean())
        o->activeSelf_ = a->get<bool>();
      else
        errors_.push_back(where + ".active: expected true or false");
    }
    if (auto l = e.find("layer"); l != e.end()) {
      int32_t layer = -1;
      if (l->is_number_integer())
        ReadInt32(*l, layer);
      else if (l->is_string())
        layer = Layers::Find(l->get<std::string>());
      if (layer < 0 || layer > 31)
        errors_.push_back(where + ".layer: unknown layer " + l->dump());
      else
        o->layer_ = layer;
    }
    if (auto tg = e.find("tag"); tg != e.end() && tg->is_string()) o->tag_ = tg->get<std::string>();
    float f[3];
    if (auto p = e.find("position"); p != e.end()) {
      if (ReadFloats(*p, f, 3))
        o->node_.localPosition_ = {f[0], f[1], f[2]};
      else
        errors_.push_back(where + ".position: expected [x, y, z]");
    }
    if (auto r = e.find("rotation"); r != e.end()) {
      if (ReadFloats(*r, f, 3))
        o->node_.localRotation_ = Euler(f[0], f[1], f[2]);
      else
        errors_.push_back(where + ".rotation: expected Euler angles [x, y, z]");
    }
    if (auto s = e.find("scale"); s != e.end()) {
      if (float k = 0; ReadFloat(*s, k))
        o->node_.localScale_ = Vec3(k);
      else if (ReadFloats(*s, f, 3))
        o->node_.localScale_ = {f[0], f[1], f[2]};
      else
        errors_.push_back(where + ".scale: expected a number or [x, y, z]");
    }
    o->node_.MarkDirty();
    if (auto cs = e.find("components"); cs != e.end()) {
      if (!cs->is_array()) {
        errors_.push_back(where + ".components: expected a list");
      } else {
        // The n-th entry of a type restates the n-th component of that type a template instance
        // already has; further entries add components.
        std::map<const ComponentType*, int> restated;
        for (const json& c : *cs) BuildComponent(*o, c, where, instance, restated);
      }
    }
    if (auto ch = e.find("children"); ch != e.end()) {
      if (!ch->is_array()) {
        errors_.push_back(where + ".children: expected a list of objects");
      } else {
        for (size_t i = 0; i < ch->size(); ++i) Build((*ch)[i], &o->node_, path, i, depth + 1);
      }
    }
    built_.push_back(o);
    return o;
  }

  void BuildComponent(SceneObject& o, const json& c, const std::string& where, bool instance,
                      std::map<const ComponentType*, int>& restated) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      errors_.push_back(where + ": a component needs a \"type\" name");
      return;
    }
    const std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = FindComponentType(typeName);
    if (!type) {
      errors_.push_back(where + ": unknown component type '" + typeName + "'");
      return;
    }
    Component* target = nullptr;
    if (instance) {
      int skip = restated[type]++;
      for (auto& existing : o.components_) {
        if (&existing->type() == type && skip-- == 0) {
          target = existing.get();
          break;
        }
      }
    }
    if (!target) {
      target = type->create ? type->create() : nullptr;
      if (!target) {
        errors_.push_back(where + ": component type '" + typeName + "' cannot be created from data");
        return;
      }
      o.AddComponentRaw(target, *type);
    }
    if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) target->enabled_ = en->get<bool>();
    JsonReader reader(errors_, &refs_);
    static const std::set<std::string> kIgnore = {"type", "enabled"};
    reader.Read(c, *target, where + ":" + typeName, kIgnore);
  }

  /// Resolves reference paths against the built roots; `templateRoot` makes paths relative to it.
  void ResolveRefs(const std::vector<SceneObject*>& roots, SceneObject* templateRoot) {
    for (auto& r : refs_) {
      std::string path = r.path;
      std::string comp;
      if (auto colon = path.find(':'); colon != std::string::npos) {
        comp = path.substr(colon + 1);
        path = path.substr(0, colon);
      }
      SceneObject* target = nullptr;
      if (templateRoot) {
        if (path.empty() || path == ".")
          target = templateRoot;
        else if (Node* n = templateRoot->node_.Find(path))
          target = &n->object();
      } else {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (SceneObject* root : roots) {
          if (root->name() != first) continue;
          if (slash == std::string::npos)
            target = root;
          else if (Node* n = root->node_.Find(path.substr(slash + 1)))
            target = &n->object();
          if (target) break;
        }
      }
      if (!target) {
        errors_.push_back(file_ + ": " + r.context + ": dangling reference '" + r.path + "'");
        continue;
      }
      Object* picked = nullptr;
      if (!comp.empty()) {
        for (auto& c : target->components_) {
          if (c->type().name == comp && r.type->accepts(c.get())) {
            picked = c.get();
            break;
          }
        }
      } else {
        picked = r.type->pick(*target);
      }
      if (!picked || !r.type->accepts(picked)) {
        errors_.push_back(file_ + ": " + r.context + ": reference '" + r.path + "' does not name a " +
                          (r.type->wantsComponent ? "component of the expected type" : "object"));
        continue;
      }
      *r.slot = picked->handle();
    }
  }

  void DestroyBuilt(const std::vector<SceneObject*>& roots) {
    for (SceneObject* o : roots) world_.Destroy(o);
    world_.RemoveDestroyed();
  }

  std::string ErrorText() const {
    std::string s;
    const size_t limit = world_.errorLinesShown_;
    const size_t shown = limit == 0 ? errors_.size() : std::min(errors_.size(), limit);
    for (size_t i = 0; i < shown; ++i) s += (i ? "\n" : "") + errors_[i];
    if (errors_.size() > shown) s += "\n(" + std::to_string(errors_.size() - shown) + " more)";
    return s;
  }

  std::vector<std::string> errors_;
  std::vector<PendingRef> refs_;
  std::vector<SceneObject*> built_;

 private:
  World& world_;
  std::string file_;
};

SceneObject* World::LoadTemplate(std::string_view name, std::string* error) {
  if (!templates_) templates_ = std::make_unique<TemplateCache>();
  auto& cache = *templates_;
  if (auto it = cache.prototypes.find(name); it != cache.prototypes.end()) {
    if (SceneObject* p = it->second.Get()) return p;
  }
  const std::string n(name);
  if (std::find(cache.loading.begin(), cache.loading.end(), n) != cache.loading.end()) {
    std::string cycle;
    for (auto& l : cache.loading) cycle += l + " -> ";
    if (error) *error = "a cycle of templates: " + cycle + n;
    return nullptr;
  }
  if (cache.loading.size() >= kMaxTemplateNesting) {
    if (error)
      *error = "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels: " + n;
    return nullptr;
  }
  std::string err;
  auto doc = Assets::LoadJson("templates", name, &err);
  if (!doc) {
    if (error) *error = err;
    return nullptr;
  }
  return SceneLoader::BuildTemplate(*this, n, *doc, error);
}

SceneObject* World::LoadTemplateFromText(std::string_view name, std::string_view text, std::string* error) {
  if (!templates_) templates_ = std::make_unique<TemplateCache>();
  json doc;
  std::string err;
  if (!ParseJson(text, doc, &err)) {
    if (error) *error = "templates/" + std::string(name) + ".json: " + err;
    return nullptr;
  }
  return SceneLoader::BuildTemplate(*this, std::string(name), doc, error);
}

SceneObject* World::Instantiate(const SceneObject& source, Node* parent) {
  SceneObject* copy = Cloner::Copy(*this, source, nullptr);
  MoveIntoScene(*copy, parent);
  return copy;
}

SceneObject* World::Instantiate(std::string_view templateName, Node* parent) {
  std::string err;
  SceneObject* proto = LoadTemplate(templateName, &err);
  if (!proto) {
    Log::Error("cannot instantiate template '" + std::string(templateName) + "': " + err);
    return nullptr;
  }
  return Instantiate(*proto, parent);
}

static Scene* FinishSceneLoad(World& world, SceneLoader& loader, std::string_view sceneName, bool additive,
                              std::string* error, Scene* (*addScene)(World&, std::string_view),
                              void (*move)(World&, SceneObject&)) {
  if (!loader.errors_.empty()) {
    std::vector<SceneObject*> roots;
    for (SceneObject* o : loader.built_) {
      if (!o->node().parent()) roots.push_back(o);
    }
    loader.DestroyBuilt(roots);
    const std::string text = loader.ErrorText();
    Log::Error("cannot load scene '" + std::string(sceneName) + "':\n" + text);
    if (error) *error = text;
    return nullptr;
  }
  (void)additive;
  Scene* scene = addScene(world, sceneName);
  for (SceneObject* o : loader.built_) {
    if (!o->node().parent()) move(world, *o);
  }
  return scene;
}

// Builds the objects of a scene file as never-active template objects and resolves their
// references; the loader holds the errors.
static void BuildSceneObjects(SceneLoader& loader, std::string_view text, const std::string& file) {
  json doc;
  std::string parseError;
  if (!ParseJsonObject(text, doc, &parseError, "expected {\"objects\": [...]}")) {
    loader.errors_.push_back(file + ": " + parseError);
  } else if (!doc.contains("objects")) {
    loader.errors_.push_back(file + ": expected {\"objects\": [...]}");
  } else {
    loader.BuildList(doc["objects"], nullptr, "");
    if (loader.errors_.empty()) {
      std::vector<SceneObject*> roots;
      for (SceneObject* o : loader.built_) {
        if (!o->node().parent()) roots.push_back(o);
      }
      loader.ResolveRefs(roots, nullptr);
    }
  }
}

bool World::CheckSceneText(std::string_view text, std::string_view fileLabel, std::string* error) {
  SceneLoader loader(*this, std::string(fileLabel));
  BuildSceneObjects(loader, text, std::string(fileLabel));
  std::vector<SceneObject*> roots;
  for (SceneObject* o : loader.built_) {
    if (!o->node().parent()) roots.push_back(o);
  }
  loader.DestroyBuilt(roots);
  if (!loader.errors_.empty() && error) *error = loader.ErrorText();
  return loader.errors_.empty();
}

Scene* World::LoadSceneFromText(std::string_view sceneName, std::string_view text, bool additive,
                                std::string* error, std::string_view fileLabel) {
  const std::string file =
      fileLabel.empty() ? "scenes/" + std::string(sceneName) + ".json" : std::string(fileLabel);
  SceneLoader loader(*this, file);
  BuildSceneObjects(loader, text, file);
  if (!loader.errors_.empty()) {
    return FinishSceneLoad(*this, loader, sceneName, additive, error, nullptr, nullptr);
  }
  if (!additive) {
    std::vector<std::string> names;
    for (auto& s : scenes_) {
      if (s.get() != persistent_) names.push_back(s->name);
    }
    for (auto& n : names) UnloadScene(n);
  }
  if (Scene* existing = FindScene(sceneName); existing && additive) {
    // Loading the same scene twice additively gives a second copy of its objects in it.
    active_ = active_ ? active_ : existing;
  }
  Scene* scene = AddScene(sceneName);
  if (!active_ || !additive) active_ = scene;
  // Move the roots in, then wake: every object is in place before the first Awake runs.
  std::vector<SceneObject*> roots;
  for (SceneObject* o : loader.built_) {
    if (!o->node().parent()) roots.push_back(o);
  }
  std::reverse(roots.begin(), roots.end());  // built_ is post-order per root; restore file order
  std::sort(roots.begin(), roots.end(), [&](SceneObject* a, SceneObject* b) {
    return std::find(loader.built_.begin(), loader.built_.end(), a) <
           std::find(loader.built_.begin(), loader.built_.end(), b);
  });
  for (SceneObject* o : roots) {
    DetachFromParentOrScene(*o);
    scene->roots.push_back(&o->node_);
    o->node_.ForEachInSubtree([scene](Node& x) {
      x.object().scene_ = scene;
      x.object().prototype_ = false;
    });
  }
  for (SceneObject* o : roots) RefreshActive(*o);
  return scene;
}

Scene* World::LoadScene(std::string_view name, bool additive, std::string* error) {
  std::string err;
  if (!Assets::IsSafeName(name)) err = "scenes/" + std::string(name) + ": not a valid scene name";
  std::string text, why;
  ReadFault fault = ReadFault::None;
  if (err.empty() && !ReadFileText(Assets::PathOf("scenes", name), kMaxAssetFileBytes, text, &why, &fault)) {
    err = "scenes/" + std::string(name) +
          ".json: " + (fault == ReadFault::Missing ? std::string("no such scene") : why);
  }
  if (!err.empty()) {
    Log::Error("cannot load scene '" + std::string(name) + "': " + err);
    if (error) *error = err;
    return nullptr;
  }
  return LoadSceneFromText(name, text, additive, error);
}

// ------------------------------------------------------------------ dump and apply

json DumpObject(const SceneObject& root) {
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
      cj["type"] = c->type().name;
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

std::string DumpJson(const SceneObject& root, int indent) {
  return DumpObject(root).dump(indent);
}

bool ApplyFields(Component& component, const json& data, std::string* error) {
  std::vector<std::string> errors;
  JsonReader reader(errors, nullptr);
  static const std::set<std::string> kIgnore = {"type", "enabled"};
  reader.Read(data, component, component.object().Path() + ":" + component.type().name, kIgnore);
  if (!errors.empty() && error) *error = errors.front();
  return errors.empty();
}

}  // namespace engine
