#pragma once
// Screen layouts: scene files with UI components, kept in assets/layouts/. They load through the
// same field description as scenes; before anything is built, every layout event in the file (and
// in the templates it nests) is checked against the registered operations, so a misspelt binding
// is a load error naming the file and the control rather than a silent dead button.
#include <string>
#include <string_view>

namespace engine {

class World;
class SceneObject;
struct Scene;

class Layouts {
 public:
  /// Loads assets/layouts/NAME.json as a scene (additive by default: screens sit beside the level).
  /// On any error nothing of it stays, the error is logged and returned, and nullptr is returned.
  static Scene* Load(World& world, std::string_view name, bool additive = true, std::string* error = nullptr);
  /// The same from JSON text; `name` names the file in errors ("layouts/NAME.json").
  static Scene* LoadFromText(World& world, std::string_view name, std::string_view jsonText,
                             bool additive = true, std::string* error = nullptr);
  /// Checks assets/layouts/NAME.json as Load would, without loading it (nothing wakes). False with
  /// the errors, one a line.
  static bool Check(World& world, std::string_view name, std::string* error = nullptr);
  /// Checks every layout event of a live tree (a template instantiated by code). Returns false with
  /// one line per bad entry ("Path:Type.field[i]: what").
  static bool CheckBindings(const SceneObject& root, std::string* error = nullptr);
};

}  // namespace engine
