#pragma once
// Materials: a shader name, named colour / float / texture properties and keywords.
//
// Shaders and the properties they declare (a new material starts with these at their defaults):
//   "Lit"   _BaseColor (white), _EmissionColor (black), _MainTex (none), _Smoothness (0.2)
//   "Room"  _BaseColor, _EmissionColor, _TopMap, _SideMap, _FrontMap, _TextureScale (metres per repeat, 2)
//           top map on faces whose world normal points up or down, side map on walls facing ±x,
//           front map on walls facing ±z, blended by normal (triplanar in world space)
//   "Unlit" _BaseColor, _MainTex
// Emission is added only while the keyword "_EMISSION" is enabled.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class PropertyType { Color, Float, Texture };

class Material {
 public:
  /// A material of `shader` with that shader's declared properties; unknown shaders log and use "Lit".
  explicit Material(std::string_view shader = "Lit", std::string name = {});
  /// A copy of `other` named `name`, with room for `room` more properties (a copy made to be edited:
  /// setting a value it lacks then allocates nothing).
  Material(const Material& other, std::string name, size_t room);

  std::string name;
  const std::string& shader() const { return shader_; }

  /// True when the material has a property `name` (of any type / of the given type).
  bool HasProperty(std::string_view name) const;
  bool HasProperty(std::string_view name, PropertyType type) const;
  /// Property values; a missing property reads as its type's zero (clear colour, 0, no texture).
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  TexturePtr GetTexture(std::string_view name) const;
  /// Sets a property, adding it when the material does not have it yet. O(properties).
  void SetColor(std::string_view name, const Color& value);
  void SetFloat(std::string_view name, float value);
  void SetTexture(std::string_view name, TexturePtr value);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }

  /// Bumped by every change (batching keys use it).
  uint64_t version() const { return version_; }

  struct Property {
    std::string name;
    PropertyType type;
    Color color{};
    float value = 0;
    TexturePtr texture;
  };
  const std::vector<Property>& properties() const { return properties_; }

 private:
  Property* Find(std::string_view name, PropertyType type);
  const Property* Find(std::string_view name, PropertyType type) const;
  Property& FindOrAdd(std::string_view name, PropertyType type);

  std::string shader_;
  std::vector<Property> properties_;
  std::vector<std::string> keywords_;
  uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<const Material>;

/// True for the shader names Material knows.
bool IsKnownShader(std::string_view shader);

}  // namespace engine
