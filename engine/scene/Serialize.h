#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneObject;
class Component;

/// The object tree as JSON (name, active, layer, pose, components with every described field,
/// children). References inside the tree are written as paths from `root`, others as "/" + full path.
nlohmann::json DumpObject(const SceneObject& root);
std::string DumpJson(const SceneObject& root, int indent = 2);

/// Applies the fields of `data` to a live component. Returns false and sets `error` on a bad value
/// or unknown field (the fields read before the fault stay applied). References are not accepted.
bool ApplyFields(Component& component, const nlohmann::json& data, std::string* error = nullptr);

}  // namespace engine
