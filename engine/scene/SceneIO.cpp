// Loading scenes and templates from JSON through the component types' one field description (Reflect),
// and instantiating templates. The reader is in SceneReader.h; cloning and dumping in SceneWrite.cpp.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/Serialize.h"
#include "engine/scene/TemplateCache.h"
#include "engine/scene/World.h"

namespace engine {

// ------------------------------------------------------------------ loading files

// Levels of objects at and below `root` (1 for an object without children); `stack` is room to walk in.
int TreeHeight(const SceneObject& root, std::vector<std::pair<const Node*, int>>& stack) {
  int height = 0;
  // The explicit stack replaces recursion, and clearing it keeps its capacity for the next call.
  // Each node carries its depth: a root with a child and a grandchild pushes 1, 2 and 3, so the
  // height is 3.
  stack.clear();
  stack.emplace_back(&root.node(), 1);
  while (!stack.empty()) {
    const auto [n, depth] = stack.back();
    stack.pop_back();
    height = std::max(height, depth);
    for (const Node* c : n->children()) stack.emplace_back(c, depth + 1);
  }
  return height;
}

// Turns one JSON document into template objects in two passes. Build creates objects and
// components while the reader queues each reference path in refs_; ResolveRefs runs afterwards,
// because a path may name an object further down the file. Faults are collected in errors_ instead
// of ending the load, so one attempt can report several, and an empty errors_ is the sign of
// success. The loader does not clean up by itself: a caller that finds errors has to pass the
// roots to DestroyBuilt.
class SceneLoader {
 public:
  SceneLoader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  /// Builds the template `name` from its document and caches its prototype (replacing one of that
  /// name); nullptr and `error` when the document is not a valid template.
  static SceneObject* BuildTemplate(World& world, const std::string& name, const json& doc,
                                    std::string* error) {
    auto& cache = *world.templates_;
    // The name stays listed while Build runs, because Build calls LoadTemplate for nested
    // templates and that checks this list for cycles and nesting depth.
    cache.loading.push_back(name);
    SceneLoader loader(world, "templates/" + name + ".json");
    loader.listBuilt_ = false;  // a template is its one root
    SceneObject* root = loader.Build(doc, nullptr, 0, 1);
    cache.loading.pop_back();
    if (root && loader.errors_.empty()) loader.ResolveRefs({root}, root);
    // Build returns null only before it has created its object, so a null root leaves nothing to
    // destroy. A root with faults in or below it still exists and has to go.
    if (!root || !loader.errors_.empty()) {
      if (root) loader.DestroyBuilt({root});
      if (error) *error = loader.ErrorText();
      return nullptr;
    }
    // The old prototype is destroyed only once its replacement is complete, so a failed rebuild
    // leaves the cached one in place.
    if (SceneObject* old = cache.prototypes[name].Get()) {
      world.Destroy(old);
      world.RemoveDestroyed();
    }
    cache.prototypes[name] = root;
    return root;
  }

  /// Builds the objects of `entries` as template objects; false when any error was found.
  bool BuildList(const json& entries, Node* parent) {
    if (!entries.is_array()) {
      errors_.push_back(file_ + ": objects: expected a list of objects");
      return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) Build(entries[i], parent, i, 1);
    return errors_.empty();
  }

  /// Builds one object of the file and its children; `depth` is its level in the tree (1 at the top).
  /// `path_` holds the path of its parent on the way in and on the way out.
  SceneObject* Build(const json& e, Node* parent, size_t index, int depth) {
    // Kept so the path can be cut back at the end. The early returns below come before path_ is
    // extended and before the object exists, so they have nothing to undo.
    const size_t parentLength = path_.size();
    // Where a fault of an object without a name yet is: its index under its parent.
    auto fallback = [&] {
      // The second child of Level in scenes/a.json is reported as "scenes/a.json: Level/[1]".
      return file_ + ": " + path_ + (path_.empty() ? "" : "/") + "[" + std::to_string(index) + "]";
    };
    if (!e.is_object()) {
      errors_.push_back(fallback() + ": expected an object, found " + KindName(e));
      return nullptr;
    }
    if (depth > World::kMaxObjectDepth) {
      errors_.push_back(fallback() + ": objects nested deeper than " +
                        std::to_string(World::kMaxObjectDepth) + " levels");
      return nullptr;
    }
    const auto n = e.find("name");
    // The view points into the document, which outlives this call. When it is empty, a plain
    // object is called "Object" and an instance keeps the name its copy came with.
    const std::string_view name = n != e.end() && n->is_string()
                                      ? std::string_view(n->get_ref<const std::string&>())
                                      : std::string_view();
    SceneObject* o = nullptr;
    const bool instance = e.contains("template");
    if (auto t = e.find("template"); t != e.end()) {
      if (!t->is_string()) {
        errors_.push_back(fallback() + ": 'template' must be a template name");
        return nullptr;
      }
      const std::string& templateName = t->get_ref<const std::string&>();
      std::string err;
      SceneObject* proto = world_.LoadTemplate(templateName, &err);
      if (!proto) {
        errors_.push_back(fallback() + ": template '" + templateName + "': " + err);
        return nullptr;
      }
      // The instance's root sits at `depth`, so its lowest object is at depth - 1 + height: a
      // template 3 levels high placed at level 2 reaches level 4. Testing before the copy means
      // there is nothing to remove on failure.
      if (depth - 1 + TreeHeight(*proto, heightStack_) > World::kMaxObjectDepth) {
        errors_.push_back(fallback() + ": template '" + templateName + "' puts objects deeper than " +
                          std::to_string(World::kMaxObjectDepth) + " levels");
        return nullptr;
      }
      o = Cloner::Copy(world_, *proto, parent);
      if (!name.empty()) o->SetName(std::string(name));
    } else {
      o = world_.CreatePrototypeObject(name.empty() ? std::string("Object") : std::string(name), parent);
    }
    if (!path_.empty()) path_ += '/';
    // Taken from the object and not from `name`, so an instance without a name of its own still
    // appears under its real one.
    path_ += o->name();
    // The object's place in the file, for its faults and its components' (rewritten by each object).
    where_.assign(file_).append(": ").append(path_);
    // This refers to where_, which every child rewrites in its own Build, so messages that use it
    // must be made before the loop over the children.
    const std::string& where = where_;
    static const std::set<std::string> kKeys = {"name",     "template", "active", "layer",      "tag",
                                                "position", "rotation", "scale",  "components", "children"};
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (!kKeys.count(it.key())) errors_.push_back(where + ": unknown key '" + it.key() + "'");
    }
    // From here on a key overwrites only what it names, so an instance keeps the copied value for
    // a key left out. The flag is written directly, not through SetActive, so no RefreshActive
    // runs on a half-built object.
    if (auto a = e.find("active"); a != e.end()) {
      if (a->is_boolean())
        o->activeSelf_ = a->get<bool>();
      else
        errors_.push_back(where + ".active: expected true or false");
    }
    if (auto l = e.find("layer"); l != e.end()) {
      // Stays -1 for other JSON types and for integers ReadInt32 refuses, and the range test below
      // then reports the fault. 3 is accepted but 3.0 is not, since only integers and strings get
      // past the type tests.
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
    // Scratch space shared by the vector keys. ReadFloats can fill part of it before it fails, as
    // for [1, 2, "x"], so the node's fields are assigned only after it succeeds.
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
    // The transform fields above were assigned directly, so the node has to be marked by hand.
    o->node_.MarkDirty();
    if (auto cs = e.find("components"); cs != e.end()) {
      if (!cs->is_array()) {
        errors_.push_back(where + ".components: expected a list");
      } else {
        // The n-th entry of a type restates the n-th component of that type a template instance
        // already has; further entries add components.
        restated_.clear();
        if (o->components_.capacity() < o->components_.size() + cs->size())
          o->components_.reserve(o->components_.size() + cs->size());
        for (const json& c : *cs) BuildComponent(*o, c, where, instance);
      }
    }
    if (auto ch = e.find("children"); ch != e.end()) {
      if (!ch->is_array()) {
        errors_.push_back(where + ".children: expected a list of objects");
      } else {
        for (size_t i = 0; i < ch->size(); ++i) Build((*ch)[i], &o->node_, i, depth + 1);
      }
    }
    path_.resize(parentLength);
    // Added after its children, so a file with A (child B) and C gives B, A, C. Objects copied
    // from inside a template are not listed; they are reached through their instance.
    if (listBuilt_) built_.push_back(o);
    return o;
  }

  void BuildComponent(SceneObject& o, const json& c, const std::string& where, bool instance) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      errors_.push_back(where + ": a component needs a \"type\" name");
      return;
    }
    const std::string& typeName = c["type"].get_ref<const std::string&>();
    const ComponentType* type = FindComponentType(typeName);
    if (!type) {
      errors_.push_back(where + ": unknown component type '" + typeName + "'");
      return;
    }
    Component* target = nullptr;
    if (instance) {
      auto r =
          std::find_if(restated_.begin(), restated_.end(), [type](const auto& e) { return e.first == type; });
      if (r == restated_.end()) r = restated_.insert(restated_.end(), {type, 0});
      // Counts the earlier entries of this type. If the template has two components of the type,
      // three entries get 0, 1 and 2: the first two find theirs, the third finds none and adds
      // one. The added component counts from then on, so a fourth entry gets 3 and adds another.
      int skip = r->second++;
      for (auto& existing : o.components_) {
        // The order of the tests matters: skip goes down only for components of the wanted type.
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
      // The object owns the component from here on, so a fault in its fields needs no separate
      // delete.
      o.AddComponentRaw(target, *type);
    }
    // Set directly because SetEnabled would call RefreshLive before the component's fields have
    // been read.
    if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) target->enabled_ = en->get<bool>();
    static const std::set<std::string> kIgnore = {"type", "enabled"};
    reader_.Read(c, *target, where, typeName, kIgnore);
  }

  /// Resolves reference paths against the built roots; `templateRoot` makes paths relative to it.
  void ResolveRefs(const std::vector<SceneObject*>& roots, SceneObject* templateRoot) {
    // Each slot points into a component built earlier, so this must run while those objects are
    // alive. A fault moves on to the next reference, so all the bad ones are reported together.
    for (auto& r : refs_) {
      std::string path = r.path;
      std::string comp;
      // "Door/Hinge:Collider" splits into the path "Door/Hinge" and the component type name
      // "Collider". In a template, ":Collider" leaves an empty path, which stands for the root.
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
        // Root names may repeat, so a root with the right name that lacks the rest of the path
        // does not end the search. For "Level/Props/Chair", `first` is "Level" and that root looks
        // up "Props/Chair".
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
      // A component found by name has already passed accepts, but the result of pick has not, so
      // both are tested here.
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
    // A limit of 0 shows everything. Five errors with a limit of 3 give three lines and then "(2
    // more)".
    const size_t shown = limit == 0 ? errors_.size() : std::min(errors_.size(), limit);
    for (size_t i = 0; i < shown; ++i) s += (i ? "\n" : "") + errors_[i];
    if (errors_.size() > shown) s += "\n(" + std::to_string(errors_.size() - shown) + " more)";
    return s;
  }

  std::vector<std::string> errors_;
  std::vector<PendingRef> refs_;
  std::vector<SceneObject*> built_;  ///< every object built, children first (scenes; not templates)
  bool listBuilt_ = true;

 private:
  // Bound to this loader's own errors_ and refs_, so the reader in a copied loader would still
  // write to the original's lists.
  JsonReader reader_{errors_, &refs_};  // reads every component of the file in turn
  std::string path_;                    // the object being built: its path in the file
  std::string where_;                   // the file and that path, for faults
  std::vector<std::pair<const ComponentType*, int>> restated_;  // the object's components restated so far
  std::vector<std::pair<const Node*, int>> heightStack_;
  World& world_;
  std::string file_;
};

SceneObject* World::LoadTemplate(std::string_view name, std::string* error) {
  auto& cache = *templates_;
  if (auto it = cache.prototypes.find(name); it != cache.prototypes.end()) {
    // The cache holds handles, so an entry whose prototype has been destroyed gives null here and
    // the template is loaded again.
    if (SceneObject* p = it->second.Get()) return p;
  }
  const std::string n(name);
  // If A is loading B and B asks for A, the name is found here and reported as "A -> B -> A".
  // Without this test the two would keep loading each other up to the nesting limit.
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

// Does not look in the cache first, so valid text replaces a prototype already stored under this
// name.
SceneObject* World::LoadTemplateFromText(std::string_view name, std::string_view text, std::string* error) {
  json doc;
  std::string err;
  if (!ParseJson(text, doc, &err)) {
    if (error) *error = "templates/" + std::string(name) + ".json: " + err;
    return nullptr;
  }
  return SceneLoader::BuildTemplate(*this, std::string(name), doc, error);
}

SceneObject* World::Instantiate(const SceneObject& source, Node* parent) {
  // The copy is made outside any scene as never-active objects, and MoveIntoScene brings it in
  // once it is complete.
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

// With errors in the loader, this destroys what was built, logs the faults and returns before
// addScene or move is used, so such a caller may pass nullptr for both.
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
    loader.BuildList(doc["objects"], nullptr);
    // References are resolved only for a faultless build, since objects that failed to build would
    // otherwise cause dangling references as well.
    if (loader.errors_.empty()) {
      std::vector<SceneObject*> roots;
      for (SceneObject* o : loader.built_) {
        if (!o->node().parent()) roots.push_back(o);
      }
      loader.ResolveRefs(roots, nullptr);
    }
  }
}

// Runs the full build, references included, and then destroys the result, so no scene is added or
// unloaded. Templates named in the text are loaded as usual and stay cached.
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
  // No scene has been unloaded or added up to this point, so a failed load leaves the current ones
  // in place.
  if (!loader.errors_.empty()) {
    return FinishSceneLoad(*this, loader, sceneName, additive, error, nullptr, nullptr);
  }
  if (!additive) {
    // The names are gathered first so that scenes_ is not being walked while UnloadScene runs. The
    // persistent scene is left out and stays loaded.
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
    // Walks the whole subtree and not built_, because objects inside template instances are
    // missing from that list.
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
  // Runs only when the name passed the check above, so a refused name is never turned into a path.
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

// The reader gets no reference list, so a reference path is reported as a fault while null is
// accepted. Fields are written as they are read: a fault neither undoes those before it nor stops
// those after it, and only the first is returned. `data` must be a JSON object, since Read opens
// it as one without checking.
bool ApplyFields(Component& component, const json& data, std::string* error) {
  std::vector<std::string> errors;
  JsonReader reader(errors, nullptr);
  static const std::set<std::string> kIgnore = {"type", "enabled"};
  reader.Read(data, component, component.object().Path(), component.type().name, kIgnore);
  if (!errors.empty() && error) *error = errors.front();
  return errors.empty();
}

}  // namespace engine
