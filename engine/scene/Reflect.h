#pragma once
// The one field description of a component or record type, written once as a Reflect(Reflector&)
// member and used three ways: loading from JSON, cloning a live subtree, and dumping as JSON.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Component;

/// How a reference field accepts and picks its target.
struct RefType {
  const char* name;
  bool wantsComponent;
  bool (*accepts)(Object*);
  Object* (*pick)(SceneObject&);  ///< the target on an object named by a path (first such component)
};

template <typename T>
const RefType& RefTypeOf();

template <typename T>
concept Reflectable = requires(T& t, class Reflector& r) {
  t.Reflect(r);
};

class Reflector {
 public:
  enum class Mode { Load, Save, Clone };
  explicit Reflector(Mode mode) : mode_(mode) {}
  virtual ~Reflector() = default;
  Mode mode() const { return mode_; }
  bool loading() const { return mode_ == Mode::Load; }

  // A null name means "the current element of the list being visited".
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, int32_t& v) = 0;
  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  virtual void Field(const char* name, Vec2& v) = 0;
  virtual void Field(const char* name, Vec3& v) = 0;
  virtual void Field(const char* name, Vec4& v) = 0;
  /// Rotations are written as Euler angles in degrees.
  virtual void Field(const char* name, Quat& v) = 0;
  virtual void Field(const char* name, Color& v) = 0;

  template <typename T>
  void Field(const char* name, Ref<T>& ref) {
    RefField(name, ref.handleRef(), RefTypeOf<T>());
  }

  /// An enumeration written by name; `names[i]` is the name of value i.
  template <typename E>
  void Enum(const char* name, E& value, std::span<const std::string_view> names) {
    if (mode_ == Mode::Clone) {
      value = *static_cast<const E*>(CloneSource(&value));
      return;
    }
    int32_t i = static_cast<int32_t>(value);
    EnumField(name, i, names);
    value = static_cast<E>(i);
  }
  template <typename E>
  void EnumList(const char* name, std::vector<E>& values, std::span<const std::string_view> names) {
    if (mode_ == Mode::Clone) {
      values = *static_cast<const std::vector<E>*>(CloneSource(&values));
      return;
    }
    const size_t n = BeginList(name, values.size());
    if (n == kAbsent) return;
    if (mode_ == Mode::Load) values.resize(n);
    for (size_t i = 0; i < values.size(); ++i) {
      BeginElement(i);
      Enum(nullptr, values[i], names);
      EndElement();
    }
    EndList();
  }

  /// A plain record (a struct with its own Reflect member), written as a JSON object.
  template <Reflectable R>
  void Field(const char* name, R& record) {
    if (mode_ == Mode::Clone) {
      PushCloneBase(CloneSource(&record), &record);
      record.Reflect(*this);
      PopCloneBase();
      return;
    }
    if (!BeginRecord(name)) return;
    record.Reflect(*this);
    EndRecord();
  }

  template <typename T>
  void Field(const char* name, std::vector<T>& values) {
    if (mode_ == Mode::Clone) {
      const auto& src = *static_cast<const std::vector<T>*>(CloneSource(&values));
      values.resize(src.size());
      for (size_t i = 0; i < values.size(); ++i) {
        PushCloneBase(&src[i], &values[i]);
        Element(values[i]);
        PopCloneBase();
      }
      return;
    }
    const size_t n = BeginList(name, values.size());
    if (n == kAbsent) return;
    if (mode_ == Mode::Load) values.resize(n);
    for (size_t i = 0; i < values.size(); ++i) {
      BeginElement(i);
      Element(values[i]);
      EndElement();
    }
    EndList();
  }

 protected:
  static constexpr size_t kAbsent = static_cast<size_t>(-1);
  virtual void RefField(const char* name, Handle& handle, const RefType& type) = 0;
  virtual void EnumField(const char* name, int32_t& value, std::span<const std::string_view> names) = 0;
  /// Starts a list; returns its length when loading (kAbsent when the key is missing).
  virtual size_t BeginList(const char* name, size_t currentSize) = 0;
  virtual void EndList() = 0;
  virtual void BeginElement(size_t index) = 0;
  virtual void EndElement() = 0;
  /// Starts a record; false when loading and the key is missing.
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
  // Cloning: the source field sits at the same offset from the source base as the field does from
  // the destination base (same dynamic type on both sides).
  const void* CloneSource(const void* dstField) const {
    return static_cast<const char*>(cloneSrc_) +
           (static_cast<const char*>(dstField) - static_cast<const char*>(cloneDst_));
  }
  void PushCloneBase(const void* src, void* dst);
  void PopCloneBase();
  const void* cloneSrc_ = nullptr;
  const void* cloneDst_ = nullptr;

 private:
  template <typename T>
  void Element(T& v) {
    if constexpr (Reflectable<T>) {
      if (mode_ == Mode::Clone) {
        v.Reflect(*this);
      } else if (BeginRecord(nullptr)) {
        v.Reflect(*this);
        EndRecord();
      }
    } else {
      Field(nullptr, v);
    }
  }
  Mode mode_;
  std::vector<std::pair<const void*, const void*>> cloneStack_;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <typename T>
const RefType& RefTypeOf() {
  static const RefType type{typeid(T).name(), std::is_base_of_v<Component, T>,
                            [](Object* o) -> bool { return dynamic_cast<T*>(o) != nullptr; },
                            [](SceneObject& so) -> Object* {
                              if constexpr (std::is_base_of_v<Component, T>) {
                                return so.GetComponent<T>();
                              } else {
                                return &so;
                              }
                            }};
  return type;
}

}  // namespace engine
