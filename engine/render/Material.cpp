/*
 * Keeps a material's properties in a short list searched by name and type together. The
 * constructor fills it with the chosen shader's defaults; setters go through FindOrAdd, which
 * reuses an entry or appends one, and getters go through Find. Property writes and real keyword
 * changes raise version_, so a holder can notice a change by comparing numbers.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

bool IsKnownShader(std::string_view s) {
  return s == "Lit" || s == "Room" || s == "Unlit";
}

Material::Material(std::string_view shader, std::string name_) : name(std::move(name_)), shader_(shader) {
  // The fallback runs before properties are added, so the branches below see only a known name.
  if (!IsKnownShader(shader_)) {
    Log::Error("material '" + name + "': unknown shader '" + shader_ + "'; using Lit");
    shader_ = "Lit";
  }
  properties_.push_back({"_BaseColor", PropertyType::Color, Color::White()});
  if (shader_ == "Unlit") {
    properties_.push_back({"_MainTex", PropertyType::Texture});
    // Unlit stops here and so gets no _EmissionColor; what follows is for Lit and Room.
    return;
  }
  properties_.push_back({"_EmissionColor", PropertyType::Color, Color::Black()});
  if (shader_ == "Lit") {
    properties_.push_back({"_MainTex", PropertyType::Texture});
    // The empty braces fill the colour member, so that 0.2 lands in `value`.
    properties_.push_back({"_Smoothness", PropertyType::Float, {}, 0.2f});
  } else {
    properties_.push_back({"_TopMap", PropertyType::Texture});
    properties_.push_back({"_SideMap", PropertyType::Texture});
    properties_.push_back({"_FrontMap", PropertyType::Texture});
    properties_.push_back({"_TextureScale", PropertyType::Float, {}, 2.0f});
  }
}

const Material::Property* Material::Find(std::string_view n, PropertyType type) const {
  for (const Property& p : properties_) {
    // Setting a float under a name that holds a colour therefore adds a second entry and leaves
    // the colour alone.
    if (p.type == type && p.name == n) return &p;
  }
  return nullptr;
}
Material::Property* Material::Find(std::string_view n, PropertyType type) {
  // as_const selects the const overload; without it this function would call itself forever.
  return const_cast<Property*>(std::as_const(*this).Find(n, type));
}
Material::Material(const Material& other, std::string name_, size_t room)
    : name(std::move(name_)), shader_(other.shader_), keywords_(other.keywords_), version_(other.version_) {
  // Reserving before the insert is what provides the spare room: 4 properties with room 1 get
  // capacity for at least 5.
  properties_.reserve(other.properties_.size() + room);
  properties_.insert(properties_.end(), other.properties_.begin(), other.properties_.end());
}

Material::Property& Material::FindOrAdd(std::string_view n, PropertyType type) {
  // Raised even when the new value equals the old one. The returned reference lasts only until the
  // list next grows, so the setters write through it at once.
  ++version_;
  if (Property* p = Find(n, type)) return *p;
  properties_.push_back({std::string(n), type});
  return properties_.back();
}

bool Material::HasProperty(std::string_view n) const {
  return std::any_of(properties_.begin(), properties_.end(), [&](const Property& p) { return p.name == n; });
}
bool Material::HasProperty(std::string_view n, PropertyType type) const {
  return Find(n, type) != nullptr;
}

Color Material::GetColor(std::string_view n) const {
  const Property* p = Find(n, PropertyType::Color);
  return p ? p->color : Color::Clear();
}
float Material::GetFloat(std::string_view n) const {
  const Property* p = Find(n, PropertyType::Float);
  return p ? p->value : 0.0f;
}
TexturePtr Material::GetTexture(std::string_view n) const {
  const Property* p = Find(n, PropertyType::Texture);
  return p ? p->texture : nullptr;
}
void Material::SetColor(std::string_view n, const Color& v) {
  FindOrAdd(n, PropertyType::Color).color = v;
}
void Material::SetFloat(std::string_view n, float v) {
  FindOrAdd(n, PropertyType::Float).value = v;
}
void Material::SetTexture(std::string_view n, TexturePtr v) {
  FindOrAdd(n, PropertyType::Texture).texture = std::move(v);
}

void Material::EnableKeyword(std::string_view k) {
  // Keeps the list free of duplicates, and leaves the version alone when nothing changes.
  if (!IsKeywordEnabled(k)) {
    keywords_.emplace_back(k);
    ++version_;
  }
}
void Material::DisableKeyword(std::string_view k) {
  if (std::erase(keywords_, std::string(k)) > 0) ++version_;
}
bool Material::IsKeywordEnabled(std::string_view k) const {
  return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

}  // namespace engine
