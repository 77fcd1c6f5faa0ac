#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Mesh.h"

// Meshes made of their parts: read from a mesh file, or from a parsed document.
namespace engine::mesh_files {

/// The mesh asset `name` (meshes/NAME.json), or a built-in shape of that name when there is no
/// such file; null (with an error line) when it cannot be read.
MeshPtr LoadMesh(std::string_view name);
/// A mesh from a parsed document of the same form as a mesh file.
MeshPtr MeshFromDoc(std::string_view name, const nlohmann::json& doc);

}  // namespace engine::mesh_files
