#pragma once
// rumpus --check-assets: every design file of an asset folder loaded the way the game loads it.
#include <string>

/// Loads every scene, template, layout, level list and description (sounds, materials, textures,
/// meshes, animations, animators, configuration) of `dir` (empty: the game's own assets), with
/// every component type registered so templates resolve. Scenes and layouts are built and thrown
/// away without waking. Writes one line per error to stderr ("FILE: object path: field: what"),
/// then one summary line (stdout when clean, stderr otherwise). Returns the number of errors.
/// Once per process: it registers the game's types and fills the asset caches.
int CheckAssets(const std::string& dir);
