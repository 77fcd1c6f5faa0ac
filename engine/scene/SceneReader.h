#pragma once
// The reading side of the scene files, shared by the loader (SceneIO.cpp) and the writing side
// (SceneWrite.cpp): the value readers and the reflector that reads a component's fields from JSON.
// Not part of the engine's interface.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Serialize.h"
#include "engine/scene/World.h"

namespace engine {

using json = nlohmann::json;

inline std::string KindName(const json& j) {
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
inline bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const float f = j.get<float>();
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

inline bool ReadFloats(const json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!ReadFloat(j[i], out[i])) return false;
  }
  return true;
}

// A whole number (written as an integer or as a float without a fraction) within int32's range.
inline bool ReadInt32(const json& j, int32_t& out) {
  const auto v = JsonInteger(j, INT32_MIN, INT32_MAX);
  if (v) out = static_cast<int32_t>(*v);
  return v.has_value();
}

inline bool ReadColor(const json& j, Color& c) {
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

  /// Reads `data` into `target` through its description; reports keys it did not use. Errors name
  /// `where`, then `:` and `type` when given. One reader reads any number of targets in turn and keeps
  /// the room its lists grew.
  template <typename T>
  void Read(const json& data, T& target, std::string_view where, std::string_view type,
            const std::set<std::string>& ignore) {
    where_ = where;
    type_ = type;
    Push(&data, nullptr, true);
    target.Reflect(*this);
    CheckUnused(frames_[depth_ - 1], ignore);
    --depth_;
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
    Push(j, name, false);
    return j->size();
  }
  void EndList() override { --depth_; }
  void BeginElement(size_t index) override { Top().index = index; }
  void EndElement() override {}
  bool BeginRecord(const char* name) override {
    const json* j = Get(name);
    if (!j) return false;
    if (!j->is_object()) {
      Fail(name, "expected an object, found " + KindName(*j));
      return false;
    }
    Push(j, name, true);
    return true;
  }
  void EndRecord() override {
    CheckUnused(Top(), {});
    --depth_;
  }

 private:
  // One open object or list. Frames stay in `frames_` when they close, so the next one at that depth
  // reuses its list of used names.
  struct Frame {
    const json* node = nullptr;
    const char* name = nullptr;  ///< the field it was opened by; nullptr for an element of a list
    size_t element = 0;          ///< for an element of a list: which one
    size_t index = 0;            ///< for a list: the element being read
    bool isObject = false;
    std::vector<const char*> used;  ///< field names asked for (each a name from a Reflect)
  };
  Frame& Top() { return frames_[depth_ - 1]; }
  void Push(const json* node, const char* name, bool isObject) {
    const size_t element = depth_ > 0 ? Top().index : 0;
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.node = node;
    f.name = name;
    f.element = element;
    f.index = 0;
    f.isObject = isObject;
    f.used.clear();
  }
  const json* Get(const char* name) {
    Frame& f = Top();
    if (!name) {
      if (f.isObject || f.index >= f.node->size()) return nullptr;
      return &(*f.node)[f.index];
    }
    if (!f.isObject) return nullptr;
    // "type" and "enabled" name the component itself in data; a field may not take those names.
    assert(depth_ > 1 || (std::string_view(name) != "type" && std::string_view(name) != "enabled"));
    f.used.push_back(name);
    auto it = f.node->find(name);
    return it == f.node->end() ? nullptr : &*it;
  }
  static bool Used(const Frame& f, const std::string& key) {
    for (const char* n : f.used) {
      if (key == n) return true;
    }
    return false;
  }
  std::string FieldContext(const char* name) const {
    std::string path;
    for (size_t i = 1; i < depth_; ++i) {
      const Frame& f = frames_[i];
      path += f.name ? std::string(f.name) : "[" + std::to_string(f.element) + "]";
      if (!f.isObject) path += "[" + std::to_string(f.index) + "]";
      path += ".";
    }
    path += name ? std::string(name) : std::string();
    if (!name && !path.empty() && path.back() == '.') path.pop_back();
    std::string context(where_);
    if (!type_.empty()) context += ":" + std::string(type_);
    return path.empty() ? context : context + "." + path;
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
      if (!Used(f, it.key()) && !ignore.count(it.key())) {
        errors_.push_back(FieldContext(nullptr) + ": unknown field '" + it.key() + "'");
      }
    }
  }

  std::vector<std::string>& errors_;
  std::vector<PendingRef>* refs_;
  std::vector<Frame> frames_;
  size_t depth_ = 0;  ///< frames open
  std::string_view where_, type_;
};

/// Copies `src` and its subtree as never-active template objects (SceneWrite.cpp).
class Cloner {
 public:
  /// Copies `src` and its subtree as never-active template objects under `parent` (or at the top
  /// of the templates list); the caller moves the copy where it belongs.
  static SceneObject* Copy(World& world, const SceneObject& src, Node* parent);

 private:
  static SceneObject* CopyTree(World& world, const SceneObject& src, Node* parent,
                               std::vector<std::pair<uint64_t, Handle>>& remap,
                               std::vector<std::pair<const Component*, Component*>>& pairs);
};

}  // namespace engine
