#pragma once

namespace BrellowTools {

/// Registers the toolkit's components for loading from data and its auto-created singletons.
/// Once at start-up, before the first scene.
void RegisterToolkit();

}  // namespace BrellowTools
