/*
 * Copies component fields and applies layer changes or destruction to the children of scene nodes.
 * Field copying goes through the engine's JSON dump and back through ApplyFields, so it reaches
 * only what the dump contains. SafeDestroyChildren relies on GetOnlyChildren for a list of its
 * own.
 */
#include "toolkit/Extensions/SceneX.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Serialize.h"

namespace BrellowTools {

engine::Component* ComponentX::CopyFieldsOfRaw(engine::Component& comp, const engine::Component& other) {
  // Types are compared by address, and a mismatch returns null with comp untouched.
  if (&comp.type() != &other.type()) return nullptr;
  // The fields as the object's dump describes them, applied one by one so a field that cannot be
  // copied (a reference, say) is skipped alone.
  const nlohmann::json dump = engine::DumpObject(other.object());
  const auto& list = other.object().components();
  for (size_t i = 0; i < list.size() && i < dump["components"].size(); ++i) {
    // The dump's components are matched to the live ones by index, so the two lists must share one
    // order.
    if (list[i].get() != &other) continue;
    for (auto it = dump["components"][i].begin(); it != dump["components"][i].end(); ++it) {
      // Skipping "enabled" leaves comp's own enabled state as it was.
      if (it.key() == "type" || it.key() == "enabled") continue;
      std::string error;
      if (!engine::ApplyFields(comp, nlohmann::json{{it.key(), it.value()}}, &error)) {
        engine::Log::Error("GetCopyOf error: " + it.key() + ": " + error);
      }
    }
  }
  return &comp;
}

void SceneObjectX::SetLayer(engine::SceneObject& object, int layer, bool recursively) {
  object.SetLayer(layer);
  if (!recursively) return;
  for (engine::Node* c : object.node().children()) SetLayer(c->object(), layer, true);
}

std::vector<engine::Node*> SceneNodeX::GetOnlyChildren(engine::Node& container) {
  return std::vector<engine::Node*>(container.children().begin(), container.children().end());
}

void SceneNodeX::SafeDestroyChildren(engine::Node& container, bool forceImmediate) {
  // Looping over a copy keeps the iteration valid even if destroying a child alters the
  // container's list.
  for (engine::Node* c : GetOnlyChildren(container)) ObjectX::SafeDestroy(&c->object(), forceImmediate);
}

}  // namespace BrellowTools
