#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// A loaded scene: its name and its top-level objects in order.
struct Scene {
  std::string name;
  std::vector<Node*> roots;
};

/// Owns every scene object and runs the component lifecycle. One world per run; the app (or a test)
/// creates it and makes it current. Main thread only.
class World : public Installed<World> {
 public:
  /// How deep objects may nest in a loaded scene or template, counting the objects that template
  /// instances bring along (our deepest screen has 8 levels). Deeper files fail to load.
  static constexpr int kMaxObjectDepth = 64;
  /// How many templates may load inside one another (instances of templates whose objects are
  /// instances of templates...). Deeper chains fail to load.
  static constexpr size_t kMaxTemplateNesting = 16;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- objects
  /// Creates an empty object under `parent` (or at the top of the active scene). When it ends up
  /// active in the hierarchy, components added later wake at once.
  SceneObject* CreateObject(std::string name, Node* parent = nullptr);
  /// Marks the object and its subtree for removal at the end of the frame (disable, then destroy
  /// handlers); handles read absent after that. Destroying twice is harmless.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  /// Copies a live subtree (or a template prototype). References inside the copy point into the
  /// copy; references outside stay. The copy wakes inside this call when it is active.
  SceneObject* Instantiate(const SceneObject& source, Node* parent = nullptr);
  /// Instantiates the template asset `name` (assets/templates/NAME.json); logs and returns nullptr
  /// when it cannot be loaded.
  SceneObject* Instantiate(std::string_view templateName, Node* parent = nullptr);
  /// The cached, never-active prototype of a template (loaded on first use), or nullptr with a log.
  SceneObject* LoadTemplate(std::string_view templateName, std::string* error = nullptr);
  /// Builds the template `templateName` from JSON text instead of its file (tools, tests) and caches
  /// it in place of any prototype of that name; nullptr and `error` when the text is not a template.
  SceneObject* LoadTemplateFromText(std::string_view templateName, std::string_view jsonText,
                                    std::string* error = nullptr);

  // ---- scenes
  /// Loads assets/scenes/NAME.json; not additive: other scenes (not the persistent one) are
  /// unloaded first. On a bad file nothing of it stays, the error is logged (and returned), and
  /// nullptr is returned.
  Scene* LoadScene(std::string_view name, bool additive = false, std::string* error = nullptr);
  /// Builds a scene from JSON text (layouts, tests, tools). Errors name `fileLabel` (default
  /// "scenes/NAME.json").
  Scene* LoadSceneFromText(std::string_view sceneName, std::string_view jsonText, bool additive,
                           std::string* error = nullptr, std::string_view fileLabel = {});
  /// Checks a scene file without loading it: builds its objects as never-active template objects
  /// (nothing wakes), resolves their references and throws them away. False with the errors, one a
  /// line, each naming `fileLabel`, the object path and the field.
  bool CheckSceneText(std::string_view jsonText, std::string_view fileLabel, std::string* error = nullptr);
  /// Most error lines a failed scene or template load reports (the rest are counted as "(N more)");
  /// 0 reports them all. Default 8.
  void SetErrorLinesShown(size_t lines) { errorLinesShown_ = lines; }
  /// Destroys the scene's objects (at the end of the frame) and forgets the scene.
  bool UnloadScene(std::string_view name);
  Scene* FindScene(std::string_view name) const;
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  /// Moves a top-level object into the persistent scene that survives scene loads.
  void DontDestroyOnLoad(SceneObject* object);

  // ---- look-ups (walk the loaded scenes in order; O(objects))
  template <typename T>
  T* FindFirst(bool includeInactive = false) const {
    for (auto& s : scenes_) {
      for (Node* r : s->roots) {
        if (T* t = r->object().GetComponentInChildren<T>(includeInactive)) return t;
      }
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& s : scenes_) {
      for (Node* r : s->roots) r->object().GetComponentsInChildren<T>(out, includeInactive);
    }
    return out;
  }
  /// The first object of that name active in the hierarchy, or nullptr.
  SceneObject* FindObject(std::string_view name) const;
  /// The object at a slash path from a top-level object ("Canvas/Title/Play"), active or not.
  SceneObject* FindPath(std::string_view path) const;
  size_t objectCount() const { return objects_.size(); }

  // ---- frame phases (the app's frame loop calls these in its documented order)
  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  /// Removes every object and component destroyed so far (disable, then destroy handlers).
  void RemoveDestroyed();
  /// Destroys and removes everything (end of a run, tests).
  void Clear();

  // ---- used by SceneObject, Node and Component
  std::vector<Node*>& RootList(SceneObject& object);
  void Reparent(SceneObject& object, SceneObject* newParent);
  void RefreshActive(SceneObject& object);
  void RefreshLive(Component& component);
  void OnComponentAdded(SceneObject& object, Component& component);

 private:
  struct CallbackList {
    std::vector<Component*> items;
    int depth = 0;
    bool holes = false;
  };
  void Activate(SceneObject& object, bool parentActive);
  void SetLive(Component& c, bool live);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void RunList(int which);
  void Compact(CallbackList& list, int which);
  void RemoveObjectTree(SceneObject& object);
  void DestroyHandlers(SceneObject& object);
  void DetachFromParentOrScene(SceneObject& object);
  Scene* SceneFor(SceneObject* parent);
  Scene* AddScene(std::string_view name);
  void DestroySceneRoots(Scene& scene);
  void ForgetScene(Scene* scene);

  friend class SceneLoader;
  friend class Cloner;
  SceneObject* CreatePrototypeObject(std::string name, Node* parent);
  void MoveIntoScene(SceneObject& root, Node* parent);
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::unique_ptr<Scene> prototypeScene_;
  Scene* prototypes_ = nullptr;
  CallbackList lists_[3];
  std::vector<Ref<Component>> pendingStart_, startBuffer_;
  // Activate's copies of the children it walks, one buffer per depth of the walk.
  std::vector<std::vector<Node*>> activateChildren_;
  size_t activateDepth_ = 0;
  // DestroyHandlers' copies of the children it walks, the same way.
  std::vector<std::vector<Node*>> destroyChildren_;
  size_t destroyDepth_ = 0;
  std::vector<Ref<Object>> pendingDestroy_, destroyBuffer_;
  int removing_ = 0;                    // nesting of RemoveDestroyed
  std::vector<Scene*> scenesToForget_;  // unloaded while objects were being removed
  struct TemplateCache;
  std::unique_ptr<TemplateCache> templates_;  // the prototypes loaded into this world, made with it
  // Cloner's lists (source handle to copy, components to copy), kept across copies so instantiating
  // a level reuses the room the last one grew.
  std::vector<std::pair<uint64_t, Handle>> cloneRemap_;
  std::vector<std::pair<const Component*, Component*>> clonePairs_;
  bool cloning_ = false;
  size_t errorLinesShown_ = 8;
};

}  // namespace engine
