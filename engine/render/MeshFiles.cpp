#include "engine/render/MeshFiles.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextureGenerator.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

using json = nlohmann::json;

// One field of a mesh part as read from its file. Numbers are kept as JSON numbers (which hold no
// heap memory), so their reading and their messages are the library's.
// A null JSON value allocates nothing, but the library does not mark its constructor noexcept.
struct PartValue {  // NOLINT(bugprone-exception-escape)
  enum class Kind { Number, List, Text, Other };
  Kind kind = Kind::Other;
  json number;          ///< Number: the value
  json items[4];        ///< List: its first four elements when they are numbers
  size_t count = 0;     ///< List: its length
  bool numbers = true;  ///< List: whether every element is a number
  std::string text;     ///< Text: the text

  void Reset(Kind k) {
    kind = k;
    count = 0;
    numbers = true;
    text.clear();
  }
  void Append(const json& item) {
    if (!item.is_number()) numbers = false;
    if (count < 4) items[count] = item.is_number() ? item : json();
    ++count;
  }
  std::string Dump() const {
    switch (kind) {
      case Kind::Number:
        return number.dump();
      case Kind::Text:
        return json(text).dump();
      case Kind::List: {
        std::string out = "[";
        for (size_t i = 0; i < count && i < 4; ++i) out += (i ? "," : "") + items[i].dump();
        return out + (count > 4 ? ",...]" : "]");
      }
      default:
        return "{...}";
    }
  }
};

// A mesh part's fields, in the order written (the last of two equal keys wins). A part has a handful,
// so they are a short list searched by name; the loader reads every part of every mesh into lists it
// keeps, so reading a file allocates nothing once they have grown.
struct MeshPartFields {
  std::vector<std::pair<std::string, PartValue>> fields;
  size_t used = 0;

  void Clear() { used = 0; }
  PartValue& Add(std::string_view key) {
    for (size_t i = 0; i < used; ++i) {
      if (fields[i].first == key) return fields[i].second;
    }
    if (used == fields.size()) fields.emplace_back();
    fields[used].first.assign(key);
    return fields[used++].second;
  }
  const PartValue* Find(std::string_view key) const {
    for (size_t i = 0; i < used; ++i) {
      if (fields[i].first == key) return &fields[i].second;
    }
    return nullptr;
  }
};

// A mesh's parts as read: `valid[i]` is false for an entry that is not an object.
struct MeshParts {
  std::vector<MeshPartFields> parts;
  std::vector<bool> valid;
  size_t count = 0;
  MeshPartFields& Add(bool isObject) {
    if (count == parts.size()) {
      parts.emplace_back();
      valid.push_back(isObject);
    }
    valid[count] = isObject;
    parts[count].Clear();
    return parts[count++];
  }
  void Clear() { count = 0; }
};

// A part's fields from a parsed document.
void ReadPart(const json& p, MeshParts& out) {
  MeshPartFields& fields = out.Add(p.is_object());
  if (!p.is_object()) return;
  for (auto it = p.begin(); it != p.end(); ++it) {
    PartValue& v = fields.Add(it.key());
    if (it->is_number()) {
      v.Reset(PartValue::Kind::Number);
      v.number = *it;
    } else if (it->is_string()) {
      v.Reset(PartValue::Kind::Text);
      v.text = it->get_ref<const std::string&>();
    } else if (it->is_array()) {
      v.Reset(PartValue::Kind::List);
      for (const json& e : *it) v.Append(e);
    } else {
      v.Reset(PartValue::Kind::Other);
    }
  }
}

// Reads a mesh file's parts straight from the parser's events, without a document: a part's fields
// go into the kept lists of MeshParts. Anything else in the file is passed over.
class MeshPartsReader {
 public:
  explicit MeshPartsReader(MeshParts& out) : out_(out) {}
  bool null() { return Scalar(json()); }
  bool boolean(bool b) { return Scalar(json(b)); }
  bool number_integer(json::number_integer_t x) { return Scalar(json(x)); }
  bool number_unsigned(json::number_unsigned_t x) { return Scalar(json(x)); }
  bool number_float(json::number_float_t x, const json::string_t&) { return Scalar(json(x)); }
  bool binary(json::binary_t&) { return Scalar(json()); }
  bool string(json::string_t& s) {
    if (depth_ == 3 && list_ == nullptr && value_) {
      value_->Reset(PartValue::Kind::Text);
      value_->text = s;
      value_ = nullptr;
      return true;
    }
    return Scalar(json());
  }
  bool start_object(std::size_t) {
    if (depth_ == 0) rootIsObject_ = true;
    if (depth_ == 2 && inParts_) part_ = &out_.Add(true);
    OpenNested();
    ++depth_;
    return true;
  }
  bool key(json::string_t& k) {
    if (depth_ == 1) {
      // The last "parts" of the file is the one read.
      inParts_ = false;
      nextIsParts_ = k == "parts";
    } else if (depth_ == 3 && part_) {
      value_ = &part_->Add(k);
    }
    return true;
  }
  bool end_object() {
    --depth_;
    if (depth_ == 2) part_ = nullptr;
    return true;
  }
  bool start_array(std::size_t) {
    if (depth_ == 1 && nextIsParts_) {
      partsIsList_ = true;
      inParts_ = true;
      nextIsParts_ = false;
      out_.Clear();
    } else if (depth_ == 2 && inParts_) {
      out_.Add(false);  // a list where a part should be
    } else if (depth_ == 3 && value_ && !list_) {
      value_->Reset(PartValue::Kind::List);
      list_ = value_;
      listDepth_ = depth_ + 1;
      value_ = nullptr;
    } else if (list_ && depth_ == listDepth_) {
      list_->Append(json::array());  // a list inside the list: not a number
    }
    ++depth_;
    return true;
  }
  bool end_array() {
    --depth_;
    if (list_ && depth_ + 1 == listDepth_) list_ = nullptr;
    if (depth_ == 1) inParts_ = false;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = "malformed JSON: " + JsonErrorText(e);
    return false;
  }

  /// Whether the file was `{"parts": [...]}`.
  bool wellFormed() const { return rootIsObject_ && partsIsList_; }
  const std::string& error() const { return error_; }

 private:
  // A value at the level of a part's field, of a part or of a list's element.
  bool Scalar(const json& v) {
    if (depth_ == 0) return true;
    if (depth_ == 1 && nextIsParts_) {
      nextIsParts_ = false;
      partsIsList_ = false;
      out_.Clear();
    } else if (depth_ == 2 && inParts_) {
      out_.Add(false);
    } else if (depth_ == 3 && value_ && !list_) {
      value_->Reset(PartValue::Kind::Number);
      if (v.is_number())
        value_->number = v;
      else
        value_->kind = PartValue::Kind::Other;
      value_ = nullptr;
    } else if (list_ && depth_ == listDepth_) {
      list_->Append(v);
    }
    return true;
  }
  // An object opened where a field's value or a list's element should be.
  void OpenNested() {
    if (depth_ == 1 && nextIsParts_) {
      nextIsParts_ = false;
      partsIsList_ = false;
      out_.Clear();
    } else if (depth_ == 3 && value_ && !list_) {
      value_->Reset(PartValue::Kind::Other);
      value_ = nullptr;
    } else if (list_ && depth_ == listDepth_) {
      list_->Append(json::object());
    }
  }

  MeshParts& out_;
  int depth_ = 0;
  bool rootIsObject_ = false, partsIsList_ = false, nextIsParts_ = false, inParts_ = false;
  MeshPartFields* part_ = nullptr;
  PartValue* value_ = nullptr;  ///< the field whose value comes next
  PartValue* list_ = nullptr;   ///< the field whose list is being read
  int listDepth_ = 0;           ///< the depth of that list's elements
  std::string error_;
};

Vec3 ReadVec3(const MeshPartFields& p, const char* key, const Vec3& fallback) {
  const PartValue* v = p.Find(key);
  if (!v) return fallback;
  if (v->kind == PartValue::Kind::Number) return Vec3{v->number.get<float>()};
  if (v->kind == PartValue::Kind::List && v->count == 3 && v->numbers) {
    return {v->items[0].get<float>(), v->items[1].get<float>(), v->items[2].get<float>()};
  }
  Log::Warning(std::string("mesh part field '") + key + "' must be a number or [x, y, z]");
  return fallback;
}

float ReadFloat(const MeshPartFields& p, const char* key, float fallback) {
  const PartValue* v = p.Find(key);
  if (!v) return fallback;
  if (v->kind == PartValue::Kind::Number) return v->number.get<float>();
  Log::Warning(std::string("mesh part field '") + key + "' must be a number");
  return fallback;
}

// A count of segments, rings or sides: a whole number, brought into `lo..hi` (a finer mesh costs
// vertices for nothing, a coarser one is not the shape any more).
int ReadCount(const MeshPartFields& p, const char* key, int fallback, int lo, int hi) {
  const PartValue* it = p.Find(key);
  if (!it) return fallback;
  if (it->kind != PartValue::Kind::Number) {
    Log::Warning(std::string("mesh part field '") + key + "' must be a number");
    return fallback;
  }
  const double v = it->number.get<double>();
  if (!(v >= lo && v <= hi)) {
    Log::Warning(std::string("mesh part field '") + key + "' = " + it->Dump() + " is outside " +
                 std::to_string(lo) + ".." + std::to_string(hi) + "; clamped");
  }
  return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

// A part's colour: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)]; white when there is none.
Color ReadPartColor(const MeshPartFields& p) {
  const PartValue* v = p.Find("color");
  if (!v) return Color::White();
  if (v->kind == PartValue::Kind::Text) return ParseColorText(v->text, Color::White());
  if (v->kind == PartValue::Kind::List && (v->count == 3 || v->count == 4) && v->numbers) {
    return {v->items[0].get<float>(), v->items[1].get<float>(), v->items[2].get<float>(),
            v->count == 4 ? v->items[3].get<float>() : 1.0f};
  }
  Log::Warning("bad colour " + v->Dump() + " (expected \"#rrggbb\" or [r, g, b]); using the default");
  return Color::White();
}

// A primitive of unit size by shape name; `p` may carry sizes.
bool MakeShape(std::string_view shape, const MeshPartFields& p, Mesh& out) {
  constexpr int kMaxSegments = 64;
  // Read only for the shapes that have them, so a field is checked against its own shape's range.
  auto radius = [&] { return ReadFloat(p, "radius", 0.5f); };
  auto height = [&] { return ReadFloat(p, "height", 1.0f); };
  auto segments = [&] { return ReadCount(p, "segments", 16, 3, kMaxSegments); };
  if (shape == "Box" || shape == "box")
    out = primitives::Box(ReadVec3(p, "size", Vec3{1}));
  else if (shape == "RoundedBox" || shape == "roundedBox")
    out = primitives::RoundedBox(ReadVec3(p, "size", Vec3{1}), ReadFloat(p, "radius", 0.1f),
                                 ReadCount(p, "segments", 3, 1, 16));
  else if (shape == "Cylinder" || shape == "cylinder")
    out = primitives::Cylinder(radius(), height(), segments());
  else if (shape == "Cone" || shape == "cone")
    out = primitives::Cone(radius(), height(), segments());
  else if (shape == "Sphere" || shape == "sphere")
    out = primitives::Sphere(radius(), segments(), ReadCount(p, "rings", 10, 2, kMaxSegments));
  else if (shape == "Capsule" || shape == "capsule")
    out = primitives::Capsule(radius(), ReadFloat(p, "height", 2.0f), segments(),
                              ReadCount(p, "rings", 8, 2, kMaxSegments));
  else if (shape == "Torus" || shape == "torus")
    out = primitives::Torus(ReadFloat(p, "majorRadius", 0.5f), ReadFloat(p, "minorRadius", 0.15f), segments(),
                            ReadCount(p, "sides", 12, 3, kMaxSegments));
  else if (shape == "Plane" || shape == "plane")
    out = primitives::Plane({ReadFloat(p, "width", 1.0f), ReadFloat(p, "depth", 1.0f)});
  else
    return false;
  return true;
}

// The one way a mesh is made from its parts, read from a file or from a document.
MeshPtr MeshFromParts(std::string_view name, const MeshParts& read) {
  std::vector<Mesh> meshes;
  std::vector<primitives::MeshPart> parts;
  meshes.reserve(read.count);
  parts.reserve(read.count);
  for (size_t i = 0; i < read.count; ++i) {
    const MeshPartFields& p = read.parts[i];
    const PartValue* s = read.valid[i] ? p.Find("shape") : nullptr;
    const std::string_view shape = s && s->kind == PartValue::Kind::Text ? std::string_view(s->text) : "";
    Mesh m;
    if (!read.valid[i] || !MakeShape(shape, p, m)) {
      Log::Error("mesh '" + std::string(name) + "': unknown part shape '" + std::string(shape) +
                 "'; part skipped");
      continue;
    }
    meshes.push_back(std::move(m));
    const Mat4 t = TRS(ReadVec3(p, "position", Vec3{0}), Euler(ReadVec3(p, "rotation", Vec3{0})),
                       ReadVec3(p, "scale", Vec3{1}));
    parts.push_back({nullptr, t, ReadPartColor(p)});
  }
  for (size_t i = 0; i < parts.size(); ++i) parts[i].mesh = &meshes[i];
  Mesh merged = primitives::Merge(parts);
  merged.name = std::string(name);
  return std::make_shared<const Mesh>(std::move(merged));
}

// The parts lists every mesh is read into (main thread only, as the caches are).
MeshParts& PartsBuffer() {
  static MeshParts parts;
  return parts;
}

}  // namespace

namespace mesh_files {

MeshPtr LoadMesh(std::string_view name) {
  const std::string path = Assets::PathOf("meshes", name);
  std::string text, why;
  ReadFault fault = ReadFault::None;
  if (path.empty() || !ReadFileText(path.c_str(), kMaxAssetFileBytes, text, &why, &fault)) {
    Mesh m;
    if (!path.empty() && fault == ReadFault::Missing && MakeShape(name, MeshPartFields{}, m)) {
      m.name = std::string(name);
      return std::make_shared<const Mesh>(std::move(m));
    }
    const std::string file = "meshes/" + std::string(name);
    if (path.empty())
      Log::Error("mesh '" + std::string(name) + "': " + file + ": not a valid asset name");
    else if (fault == ReadFault::Missing)
      Log::Error("mesh '" + std::string(name) + "': no such asset (" + file + ".json)");
    else
      Log::Error("mesh '" + std::string(name) + "': " + file + ".json: " + why);
    return nullptr;
  }
  return RenderAssets::MeshFromText(name, text);
}

MeshPtr MeshFromDoc(std::string_view name, const json& doc) {
  if (!doc.is_object() || !doc.contains("parts") || !doc["parts"].is_array()) {
    Log::Error("mesh '" + std::string(name) + "': expected {\"parts\": [...]}");
    return nullptr;
  }
  MeshParts parts;
  for (const json& p : doc["parts"]) ReadPart(p, parts);
  return MeshFromParts(name, parts);
}

}  // namespace mesh_files

MeshPtr RenderAssets::MeshFromText(std::string_view name, std::string_view text) {
  MeshParts& parts = PartsBuffer();
  parts.Clear();
  MeshPartsReader reader(parts);
  auto file = [&] { return "meshes/" + std::string(name) + ".json: "; };
  bool parsed = false;
  try {
    parsed = json::sax_parse(text, &reader);
  } catch (const json::exception& e) {
    Log::Error("mesh '" + std::string(name) + "': " + file() + "malformed JSON: " + JsonErrorText(e));
    return nullptr;
  }
  if (!parsed) {
    Log::Error("mesh '" + std::string(name) + "': " + file() + reader.error());
    return nullptr;
  }
  if (!reader.wellFormed()) {
    Log::Error("mesh '" + std::string(name) + "': expected {\"parts\": [...]}");
    return nullptr;
  }
  return MeshFromParts(name, parts);
}

}  // namespace engine
