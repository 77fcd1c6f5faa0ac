/*
 * Holds the GLSL of the renderer's passes and pairs the stages into programs. Scene geometry
 * shares one vertex and fragment pair, which defines turn into lit, room and unlit variants.
 * Outlines take three steps: silhouettes go into a mask, the mask is widened along one direction
 * per run, and the rim outside the silhouette is laid over the picture. Stages meet by varying
 * name and vertex data by fixed location, so a change to either must be made in the partner stage
 * or the vertex array setup too.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shaders {

// The normal is made unit length before the shadow offset, so u_normalBias is a distance in world
// units whatever the model's scale. Tint multiplies the vertex colour while emission adds to the
// vertex emission, so white and black are their neutral values. Draws whose emission alpha is not
// damage must set u_damageOn to 0.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_emission;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform float u_normalBias;
uniform vec4 u_tint;
uniform vec3 u_emission;
uniform float u_damageOn;  // batched vertices carry a prop's damage (0..1) in the emission's alpha
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_emission;
out float v_damage;
out vec4 v_shadow;
invariant gl_Position;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = normalize(u_normalMatrix * a_normal);
  v_uv = a_uv;
  v_color = a_color * u_tint;
  v_emission = a_emission.rgb + u_emission;
  v_damage = a_emission.a * u_damageOn;
  // Normal offset: pushing the lookup out along the normal removes acne without peter-panning.
  v_shadow = u_lightViewProj * vec4(world.xyz + v_normal * u_normalBias, 1.0);
  gl_Position = u_viewProj * world;
}
)";

// Points outside the shadow map count as lit. Back faces flip their normal, so both sides are lit
// properly. ROOM blends three world-space projections by the normal's fourth power: (0.6, 0.8, 0)
// weighs side 0.24 and top 0.76, and u_textureScale is the world size of one repeat. Crack levels
// rise with damage: 0.1 gives 1, 0.5 gives 3, 1 gives 4. Wrapped diffuse reaches zero at a cosine
// of -0.2, but highlights stop at 0. The fog factor is the share of surface colour kept: with
// start 10 and end 30, distance 20 keeps half.
const char* const kSceneFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_emission;
in float v_damage;
in vec4 v_shadow;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_mainTex;
uniform sampler2D u_topMap;
uniform sampler2D u_sideMap;
uniform sampler2D u_frontMap;
uniform float u_textureScale;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowOn;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform vec3 u_lightDir;    // towards the light
uniform vec3 u_lightColor;  // colour times intensity
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform vec4 u_fog;         // start, end, on (0 or 1)
uniform vec3 u_fogColor;
uniform float u_smoothness;

float ShadowTerm() {
  vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  // 4x4 comparison taps, each itself a bilinear 2x2 compare: soft, band-free edges.
  float sum = 0.0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      vec2 o = (vec2(float(x), float(y)) - 1.5) * u_shadowTexel;
      sum += texture(u_shadowMap, vec3(p.xy + o, p.z - 0.0015));
    }
  }
  return sum / 16.0;
}

float Hash3(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise3(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash3(i), Hash3(i + vec3(1, 0, 0)), f.x), mix(Hash3(i + vec3(0, 1, 0)), Hash3(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash3(i + vec3(0, 0, 1)), Hash3(i + vec3(1, 0, 1)), f.x), mix(Hash3(i + vec3(0, 1, 1)), Hash3(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

// How much of a damaged surface is crack line here: isolines of a warped noise, more of them and
// wider as the damage grows, drawn a constant screen width thick (anti-aliased by the derivative).
float Cracks(vec3 p, float damage) {
  float n = Noise3(p * 6.0) * 0.7 + Noise3(p * 17.0) * 0.3;
  float levels = 1.0 + floor(damage * 3.0 + 0.5);
  float c = abs(fract(n * levels) - 0.5) * 2.0;  // 0 on a line
  float w = fwidth(n * levels) * 2.0 * (0.8 + damage);
  return 1.0 - smoothstep(0.0, max(w, 1e-4), c);
}

void main() {
  vec4 albedo = v_color;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
#ifdef ROOM
  vec3 w = pow(abs(n), vec3(4.0));
  w /= (w.x + w.y + w.z);
  vec3 p = v_world / u_textureScale;
  vec3 tex = texture(u_sideMap, p.zy).rgb * w.x + texture(u_topMap, p.xz).rgb * w.y +
             texture(u_frontMap, p.xy).rgb * w.z;
  albedo.rgb *= tex;
#else
  albedo *= texture(u_mainTex, v_uv);
  if (v_damage > 0.004) {
    albedo.rgb *= 1.0 - 0.3 * v_damage;
    albedo.rgb = mix(albedo.rgb, albedo.rgb * 0.12, Cracks(v_world, v_damage));
  }
#endif
#ifdef UNLIT
  vec3 color = albedo.rgb;
#else
  float ndl = dot(n, u_lightDir);
  float diffuse = clamp((ndl + 0.2) / 1.2, 0.0, 1.0);  // slightly wrapped: softer terminator
  float shadow = u_shadowOn > 0.5 ? mix(1.0, ShadowTerm(), u_shadowStrength) : 1.0;
  vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  vec3 view = normalize(u_cameraPos - v_world);
  vec3 h = normalize(u_lightDir + view);
  float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, u_smoothness)) * u_smoothness * step(0.0, ndl);
  vec3 color = albedo.rgb * (ambient + u_lightColor * diffuse * shadow) + u_lightColor * spec * shadow * 0.35;
#endif
  color += v_emission;
  float dist = distance(u_cameraPos, v_world);
  float fog = clamp((u_fog.y - dist) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
  color = mix(color, mix(u_fogColor, color, fog), u_fog.z);
  o_color = vec4(color, albedo.a);
}
)";

// Multiplies in the same grouping as kSceneVertex, and both mark the position invariant, so equal
// matrices give exactly equal depths. Folding the two matrices into one first could round
// differently and make surfaces flicker against their own depth.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
invariant gl_Position;
void main() { gl_Position = u_viewProj * (u_model * vec4(a_position, 1.0)); }
)";

// Zero alpha matters when this draws into a colour target: the outline composite reads it as
// outside any silhouette.
const char* const kDepthFragment = R"(
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(0.0); }
)";

// There is no model matrix, so positions must already be in world space. Locations 0 and 3 match
// the scene layout, which lets both use the same vertex format.
const char* const kMaskVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec4 v_color;
invariant gl_Position;
void main() {
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Alpha is coverage here, not opacity: it is forced to 1 so that a see-through outline colour
// still passes the composite's 0.5 test.
const char* const kMaskFragment = R"(
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(v_color.rgb, 1.0); }
)";

// Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so corners at (-1,-1), (3,-1) and (-1,3).
// The visible part has v_uv from 0 to 1. Draw exactly three vertices, with some vertex array bound
// as the core profile demands.
const char* const kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
  // One triangle covering the screen, from the vertex index alone (no buffers).
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Takes the largest value within u_radius texels on a line; running it across and then down grows
// a square. Radius 3 costs 7 reads per run, 14 instead of 49. The maximum is per channel, so where
// red and green outlines meet the rim turns yellow. Radius 0 copies the source.
const char* const kDilateFragment = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_step;  // one texel along the pass direction
uniform int u_radius;
void main() {
  vec4 best = vec4(0.0);
  for (int i = -u_radius; i <= u_radius; ++i) best = max(best, texture(u_source, v_uv + u_step * float(i)));
  o_color = best;
}
)";

// Needs the mask as it was before growing: with the grown one, the first test would discard the
// rim as well.
const char* const kOutlineCompositeFragment = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_mask;
uniform sampler2D u_grown;
void main() {
  if (texture(u_mask, v_uv).a > 0.5) discard;  // inside the silhouette: the object shows
  vec4 ring = texture(u_grown, v_uv);
  if (ring.a < 0.01) discard;
  o_color = vec4(ring.rgb, ring.a);
}
)";

// Distance is scaled by the longer side, so wide windows darken at the sides first. At aspect 2
// the middle of the top edge measures 0.55 and stays clear, the middle of the right edge 1.1, a
// corner about 1.23. The strength goes out as alpha, so the pass needs blending on.
const char* const kVignetteFragment = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform float u_strength;
uniform float u_aspect;
void main() {
  vec2 d = (v_uv - 0.5) * vec2(u_aspect, 1.0) * 2.0;
  float k = smoothstep(0.55, 1.35, length(d) / max(u_aspect, 1.0) * 1.1) * u_strength;
  o_color = vec4(0.12, 0.06, 0.03, k);
}
)";

// Particle corners arrive in world space, already turned to the camera, in the scene's vertex
// layout with the normal left unread.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// The shape comes from the uv alone, with no texture: r is 0 in the quad's middle, 1 at the middle
// of each side and about 1.41 at the corners, so each quad's uv must span 0 to 1.
const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
  float r = length(v_uv * 2.0 - 1.0);
  float a = smoothstep(1.0, 0.55, r);  // a soft round puff
  if (a <= 0.0) discard;
  o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// Positions are pixels from the bottom left: on an 800 by 600 screen, (400, 300) lands at the
// centre and (0, 0) at (-1, -1). Locations 1 and 2 mean uv and colour here, unlike in the scene
// layout, so the canvas needs its own attribute setup.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha 0.45 with a spread of 8 lies 0.4 texels outside the edge. At one texel per pixel that
// leaves 0.1 coverage; magnified four times it is 1.6 pixels out and leaves none, so edges stay
// sharp. u_atlasSize must be the bound texture's real size, or the softness is scaled wrongly.
// Texels at or above u_fieldBelow are used as they are.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_texture;
uniform float u_fieldBelow;  // below this v the texture holds signed distances (pictures)
uniform float u_fieldSpread; // texels from alpha 0 to 1 there
uniform vec2 u_atlasSize;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (v_uv.y < u_fieldBelow) {
    // Distance to the edge in texels, then in screen pixels: one pixel of anti-aliasing at any scale.
    float d = (0.5 - t.a) * u_fieldSpread;
    vec2 texels = fwidth(v_uv * u_atlasSize);
    float perPixel = max(0.5 * (texels.x + texels.y), 1e-4);
    t.a = clamp(0.5 - d / perPixel, 0.0, 1.0);
  }
  o_color = t * v_color;
}
)";

// Rows must follow the order of ProgramId, as nothing checks the names against it. A missing row
// would still compile and leave null sources at the end. Each define ends with a newline because a
// directive needs its own line. UNLIT drops light and shadow but keeps emission, damage and fog;
// ROOM ignores uv and damage.
const ProgramSource kPrograms[kProgramCount] = {
    {"Lit", kSceneVertex, kSceneFragment, ""},
    {"Room", kSceneVertex, kSceneFragment, "#define ROOM\n"},
    {"Unlit", kSceneVertex, kSceneFragment, "#define UNLIT\n"},
    {"Depth", kDepthVertex, kDepthFragment, ""},
    {"OutlineMask", kMaskVertex, kMaskFragment, ""},
    {"OutlineGrow", kFullscreenVertex, kDilateFragment, ""},
    {"OutlineComposite", kFullscreenVertex, kOutlineCompositeFragment, ""},
    {"Vignette", kFullscreenVertex, kVignetteFragment, ""},
    {"Particles", kParticleVertex, kParticleFragment, ""},
    {"UI", kUiVertex, kUiFragment, ""},
};

}  // namespace engine::shaders
