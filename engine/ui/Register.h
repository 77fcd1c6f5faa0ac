#pragma once

namespace engine {

/// Registers the UI component types under their layout names ("Canvas", "RectNode", "Image",
/// "Text", "Button", ...). Call once at start-up, before loading scenes or layouts; repeat calls
/// are harmless.
void RegisterUi();

}  // namespace engine
