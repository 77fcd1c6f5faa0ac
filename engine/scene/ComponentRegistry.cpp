/*
 * Keeps one map from name to type record. It holds pointers, so a record must outlive its
 * look-ups; registering a name again replaces its entry.
 */
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

namespace {
std::map<std::string, ComponentType*, std::less<>>& Registry() {
  static std::map<std::string, ComponentType*, std::less<>> r;
  return r;
}
}  // namespace

void RegisterComponentType(ComponentType& type, std::string_view name) {
  type.name = std::string(name);
  Registry()[type.name] = &type;
}

const ComponentType* FindComponentType(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

}  // namespace engine
