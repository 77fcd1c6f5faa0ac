/*
 * Reads, checks and loads screen layouts, and runs the operations bound to their events. Loading
 * first walks the raw JSON with JsonChecker, which learns a component type's event fields from a
 * probe instance; only a text without faults goes on to the world's scene loader. CheckBindings
 * applies the same entry check to live objects through their own description. When an event fires,
 * InvokeBoundCalls turns its entries into calls by operation name. The cache of event fields and
 * the cache of parsed entries live as long as the process.
 */
#include "engine/ui/Layouts.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/LayoutEvent.h"

namespace engine {

using json = nlohmann::json;

namespace {

// Visits a component's description only to list its layout events.
class EventCollector final : public Reflector, public LayoutEventVisitor {
 public:
  // Built in save mode, and the overrides below leave the values they are handed alone, so it can
  // be run over a live component.
  EventCollector() : Reflector(Mode::Save) {}
  using Reflector::Field;
  struct Found {
    std::string name;
    // Points into the described component, so it may be used only while that component lives.
    // EventFieldsOf keeps just the names because its probe is destroyed on return.
    std::vector<std::string>* calls;
  };
  std::vector<Found> found;
  void OnLayoutEvent(const char* name, std::vector<std::string>& calls) override {
    found.push_back({name, &calls});
  }
  void Field(const char*, bool&) override {}
  void Field(const char*, int32_t&) override {}
  void Field(const char*, float&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, Vec2&) override {}
  void Field(const char*, Vec3&) override {}
  void Field(const char*, Vec4&) override {}
  void Field(const char*, Quat&) override {}
  void Field(const char*, Color&) override {}

 protected:
  void RefField(const char*, Handle&, const RefType&) override {}
  void EnumField(const char*, int32_t&, std::span<const std::string_view>) override {}
  // Hands back the size it was given, asking for no change of the list's length.
  size_t BeginList(const char*, size_t size) override { return size; }
  void EndList() override {}
  void BeginElement(size_t) override {}
  void EndElement() override {}
  bool BeginRecord(const char*) override { return true; }
  void EndRecord() override {}
};

/// Names of the layout event fields of a registered type (cached; empty for unknown types).
const std::vector<std::string>& EventFieldsOf(const std::string& typeName) {
  static std::map<std::string, std::vector<std::string>> cache;
  if (auto it = cache.find(typeName); it != cache.end()) return it->second;
  // The empty entry goes in before the type is looked up, so an unknown type is also answered from
  // the cache next time. The returned reference stays valid as the cache grows, because std::map
  // does not move its elements.
  std::vector<std::string>& names = cache[typeName];
  const ComponentType* type = FindComponentType(typeName);
  if (!type || !type->create) return names;
  // The event fields are known only by running Reflect, so a throwaway component is made that sits
  // on no object. Reflect must therefore not reach for its object.
  std::unique_ptr<Component> probe(type->create());
  if (!probe) return names;
  EventCollector c;
  probe->Reflect(c);
  for (auto& f : c.found) names.push_back(f.name);
  return names;
}

// A bad entry adds a line and the loop goes on, so one pass reports them all. The index is
// appended to `where`: a fault in the second entry reads "...onPress[1]: " and then the parser's
// message.
void CheckEntries(const std::vector<std::string>& entries, const std::string& where,
                  std::vector<std::string>& errors) {
  for (size_t i = 0; i < entries.size(); ++i) {
    BindingEntry e;
    std::string err;
    if (!ParseBindingEntry(entries[i], e, &err))
      errors.push_back(where + "[" + std::to_string(i) + "]: " + err);
  }
}

// Walks a layout as plain JSON, building no scene objects, and gathers binding faults in `errors`.
// Parts with an unexpected shape are passed over, except an event field that is not a list of
// strings, which is reported here.
class JsonChecker {
 public:
  std::vector<std::string> errors;

  void Objects(const json& list, const std::string& file, const std::string& parentPath, int depth = 1) {
    if (!list.is_array()) return;  // the scene loader reports the shape
    for (const json& o : list) Object(o, file, parentPath, depth);
  }

  void Object(const json& o, const std::string& file, const std::string& parentPath, int depth) {
    // The scene loader reports objects nested too deep; nothing below them is looked at here.
    if (!o.is_object() || depth > World::kMaxObjectDepth) return;
    // The name is needed for the path in error lines: the object's own name first, then its
    // template's, then "Object".
    std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
    if (auto t = o.find("template"); t != o.end() && t->is_string()) {
      const std::string tname = t->get<std::string>();
      if (name.empty()) name = tname;
      // `visiting_` holds the templates open on the current branch. One that nests itself is not
      // entered again, while one used twice side by side is checked both times, since its name is
      // erased on the way out. The template's faults are reported under its own file with a fresh
      // path, and the depth is passed on unchanged because its root stands for this same object.
      if (!visiting_.count(tname) && visiting_.size() < World::kMaxTemplateNesting) {
        if (auto doc = Assets::LoadJson("templates", tname)) {
          visiting_.insert(tname);
          Object(*doc, "templates/" + tname + ".json", "", depth);
          visiting_.erase(tname);
        }
      }
    }
    if (name.empty()) name = "Object";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (auto cs = o.find("components"); cs != o.end() && cs->is_array()) {
      for (const json& c : *cs) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const std::string type = c["type"].get<std::string>();
        for (const std::string& field : EventFieldsOf(type)) {
          auto f = c.find(field);
          // A field left out of the file is no fault.
          if (f == c.end()) continue;
          const std::string where = file + ": " + path + ":" + type + "." + field;
          if (!f->is_array()) {
            errors.push_back(where + ": expected a list of \"Type.Operation\" entries");
            continue;
          }
          std::vector<std::string> entries;
          bool strings = true;
          for (size_t i = 0; i < f->size(); ++i) {
            if ((*f)[i].is_string()) {
              entries.push_back((*f)[i].get<std::string>());
            } else {
              errors.push_back(where + "[" + std::to_string(i) + "]: expected a \"Type.Operation\" string");
              strings = false;
            }
          }
          // Skipped when an element was not a string, because `entries` then lacks it and later
          // indexes would be off: in ["A.B", 3, "C.D"] the last entry would be reported as [1]
          // instead of [2].
          if (strings) CheckEntries(entries, where, errors);
        }
      }
    }
    if (auto ch = o.find("children"); ch != o.end()) Objects(*ch, file, path, depth + 1);
  }

 private:
  std::set<std::string> visiting_;
};

// The lines, the first `limit` of them (0: all) and a count of the rest.
std::string Joined(const std::vector<std::string>& lines, size_t limit = 8) {
  std::string s;
  const size_t shown = limit == 0 ? lines.size() : std::min(lines.size(), limit);
  for (size_t i = 0; i < shown; ++i) s += (i ? "\n" : "") + lines[i];
  // Eleven lines with a limit of 8 end in "(3 more)".
  if (lines.size() > shown) s += "\n(" + std::to_string(lines.size() - shown) + " more)";
  return s;
}

// The faults found before the layout is built: its shape and its layout events.
std::string CheckLayoutText(std::string_view text, const std::string& file, size_t limit) {
  json doc;
  std::string parseError;
  if (!ParseJsonObject(text, doc, &parseError, "expected {\"objects\": [...]}"))
    return file + ": " + parseError;
  if (!doc.contains("objects")) return file + ": expected {\"objects\": [...]}";
  JsonChecker checker;
  checker.Objects(doc["objects"], file, "");
  return checker.errors.empty() ? std::string() : Joined(checker.errors, limit);
}

// The name is tested before a path is made from it. A refused name leaves `fault` at Missing and
// so reads as "no such layout"; other read failures give their own reason.
bool ReadLayout(std::string_view name, std::string& text, std::string& error) {
  std::string why;
  ReadFault fault = ReadFault::Missing;
  if (Assets::IsSafeName(name) &&
      ReadFileText(Assets::PathOf("layouts", name), kMaxAssetFileBytes, text, &why, &fault)) {
    return true;
  }
  error = "layouts/" + std::string(name) +
          ".json: " + (fault == ReadFault::Missing ? std::string("no such layout") : why);
  return false;
}

}  // namespace

Scene* Layouts::LoadFromText(World& world, std::string_view name, std::string_view text, bool additive,
                             std::string* error) {
  // The same file name goes to the binding check and the scene loader, so errors from either stage
  // point to the same place.
  const std::string file = "layouts/" + std::string(name) + ".json";
  if (const std::string what = CheckLayoutText(text, file, 8); !what.empty()) {
    Log::Error("cannot load layout '" + std::string(name) + "':\n" + what);
    if (error) *error = what;
    return nullptr;
  }
  std::string err;
  Scene* scene = world.LoadSceneFromText(name, text, additive, &err, file);
  if (!scene && error) *error = err;
  return scene;
}

Scene* Layouts::Load(World& world, std::string_view name, bool additive, std::string* error) {
  std::string text, what;
  if (!ReadLayout(name, text, what)) {
    Log::Error("cannot load layout '" + std::string(name) + "': " + what);
    if (error) *error = what;
    return nullptr;
  }
  return LoadFromText(world, name, text, additive, error);
}

// Success is judged by `what` staying empty through the steps. The scene check runs only when the
// binding check found nothing, and the limit of 0 lists all binding faults instead of the first
// eight.
bool Layouts::Check(World& world, std::string_view name, std::string* error) {
  std::string text, what;
  if (ReadLayout(name, text, what)) {
    const std::string file = "layouts/" + std::string(name) + ".json";
    what = CheckLayoutText(text, file, 0);
    if (what.empty()) world.CheckSceneText(text, file, &what);
  }
  if (!what.empty() && error) *error = what;
  return what.empty();
}

bool Layouts::CheckBindings(const SceneObject& root, std::string* error) {
  std::vector<std::string> errors;
  // An explicit stack stands in for recursion, so a deep tree does not use up the call stack. The
  // last child is taken first, and the errors come out in that order.
  std::vector<const SceneObject*> stack{&root};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components()) {
      EventCollector collector;
      c->Reflect(collector);
      for (auto& f : collector.found)
        CheckEntries(*f.calls, o->Path() + ":" + c->type().name + "." + f.name, errors);
    }
    for (const Node* n : o->node().children()) stack.push_back(&n->object());
  }
  if (!errors.empty() && error) *error = Joined(errors);
  return errors.empty();
}

namespace detail {

// A failing entry is logged and the loop moves on, so one bad binding does not stop those after
// it.
void InvokeBoundCalls(const std::vector<std::string>& calls, SceneObject* self,
                      std::span<const BindingValue> args) {
  // An entry is parsed the first time it runs and kept: a tap that goes right allocates nothing.
  // NOLINTNEXTLINE(bugprone-exception-escape): its implicit move is json's and strings', which do not throw.
  struct Parsed {
    BindingEntry entry;
    json args;  // the arguments written in the entry, parsed
  };
  // Keyed by the entry's text and shared by all controls that use the same text, so nothing that
  // belongs to one control may be stored in it.
  static std::unordered_map<std::string, Parsed> parsed;
  static const json none = json::array();
  json dynamicArgs;
  // The event's values become one JSON array, built once for all entries: an event raised with 3
  // gives [3].
  if (!args.empty()) {
    dynamicArgs = json::array();
    for (const BindingValue& v : args) std::visit([&](const auto& x) { dynamicArgs.push_back(x); }, v);
  }
  // The control's path only for an error line: a tap that goes right builds none.
  auto who = [self] { return self ? self->Path() : std::string("(no control)"); };
  for (const std::string& text : calls) {
    auto it = parsed.find(text);
    if (it == parsed.end()) {
      // Kept once it parses; one that does not is tried again (its operation may be registered later).
      Parsed p;
      std::string err;
      if (!ParseBindingEntry(text, p.entry, &err)) {
        Log::Error("layout event of '" + who() + "': " + err);
        continue;
      }
      if (!p.entry.argsText.empty() && !ParseJson(p.entry.argsText, p.args, &err)) {
        Log::Error("layout event of '" + who() + "': arguments of '" + p.entry.operation + "': " + err);
        continue;
      }
      it = parsed.emplace(text, std::move(p)).first;
    }
    // std::unordered_map keeps references to its elements valid when it grows, so this one
    // survives an operation that fires another event and adds entries.
    const Parsed& call = it->second;
    const BindingEntry& e = call.entry;
    SceneObject* target = self;
    // The path is looked up on each run and not cached, since the object found there can change
    // between runs. Without a path the operation acts on the control itself.
    if (!e.targetPath.empty()) {
      World* w = World::CurrentOrNull();
      target = w ? w->FindPath(e.targetPath) : nullptr;
      if (!target) {
        Log::Error("layout event of '" + who() + "': target '" + e.targetPath + "' of '" + e.operation +
                   "' not found");
        continue;
      }
    }
    // The entry was checked when it was first parsed, perhaps under another run's operations: one
    // this run has not registered is said, not skipped in silence.
    std::string err;
    // Arguments written in the entry win over the event's values. For an event raised with 3, a
    // bare entry receives [3], while an entry with its own arguments never sees the 3. With
    // neither, the operation gets an empty array.
    if (!Bindings::Current().Call(e.operation,
                                  !e.argsText.empty() ? call.args
                                  : args.empty()      ? none
                                                      : dynamicArgs,
                                  target, &err))
      Log::Error("layout event of '" + who() + "': " + err);
  }
}

}  // namespace detail

}  // namespace engine
