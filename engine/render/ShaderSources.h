#pragma once
// GLSL of every program the renderer uses. Written for `#version 330 core` and GLES 3.0 alike:
// GpuProgram puts the version line (and, for GLES, the precision lines) in front, so the bodies use
// only what both have (explicit attribute locations, in/out, texture(), sampler2DShadow).
#include <cstdint>

namespace engine::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;  ///< #define ROOM or UNLIT selects the variant
extern const char* const kDepthVertex;    ///< shadow maps and outline occluders
extern const char* const kDepthFragment;
extern const char* const kMaskVertex;  ///< outline silhouettes in their colour
extern const char* const kMaskFragment;
extern const char* const kFullscreenVertex;
extern const char* const kDilateFragment;
extern const char* const kOutlineCompositeFragment;
extern const char* const kVignetteFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

/// One program the renderer builds: its two stages and the defines that follow the version line.
struct ProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* defines;
};

enum ProgramId : uint8_t {
  kLit,
  kRoom,
  kUnlit,
  kDepth,
  kOutlineMask,
  kOutlineGrow,
  kOutlineComposite,
  kVignette,
  kParticles,
  kUi,
  kProgramCount
};

/// Every program the renderer builds, indexed by ProgramId.
extern const ProgramSource kPrograms[kProgramCount];

}  // namespace engine::shaders
