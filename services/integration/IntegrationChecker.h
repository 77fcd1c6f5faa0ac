#pragma once
// The integration panel: the publisher configuration of the current platform and the state of each
// outside SDK, for checking a build. Nothing in the game opens it; the binding
// "IntegrationChecker.SetActive" (a script's call step, the debug panel) does:
//   {"call": "IntegrationChecker.SetActive", "args": [true]}
// Rows are clones of two template rows, placed after the last row and removed when the panel closes.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "toolkit/Singleton.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace BrellowTools::NiloManager::IntegrationCheckers {

/// A title row: "-- TITLE --".
class Title {
 public:
  engine::Ref<engine::Text> titleText;  ///< the template's text
  std::vector<engine::Ref<engine::SceneObject>> titles;
  void AddTitle(const std::string& _title);
  void UncloneAll();
};

/// A row of a title and a value.
class Info {
 public:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> valueText;
  std::vector<engine::Ref<engine::SceneObject>> infos;
  void AddInfo(const std::string& _title, const std::string& _value);
  void UncloneAll();
};

class Panel {
 public:
  Title defaultTitle;
  Info defaultInfo;
  engine::Ref<engine::SceneObject> object;  ///< the panel's node, shown while active
  bool IsActivated() const { return isActivated; }
  /// Shows and fills, or hides and empties, the panel when the value changes.
  void SetActive(bool _value);
  /// The rows as (title, value) text pairs, in order (tests, the trace).
  std::vector<std::pair<std::string, std::string>> Rows() const;

 private:
  void InitializePanel();
  void DeinitializePanel();
  bool isActivated = false;
};

class IntegrationChecker final : public Singleton<IntegrationChecker> {
 public:
  static constexpr const char* singletonTypeName =
      "BrellowTools.NiloManager.IntegrationCheckers.IntegrationChecker";
  Panel checkerPanel;
  /// Builds the panel's interface layer (hidden) with its two template rows.
  void Awake() override;
  /// The binding that opens and closes the panel.
  static void RegisterBindings();
};

}  // namespace BrellowTools::NiloManager::IntegrationCheckers
