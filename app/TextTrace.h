#pragma once
// The `text` lines of a pictured frame: every text the interface draws in it, so that how well each
// one reads against what is behind it can be measured in the picture.

namespace app {

/// One `text` line per text drawn in this frame, in draw order: what it says, its screen rect and
/// the box of its letters (pixels from the bottom-left), the colour and opacity its letters are drawn
/// in (through any see-through panel drawn over them), its outline and its size. A text a plain
/// opaque panel drawn after it hides whole is left out. Does nothing when no trace is written.
void TraceTexts();

}  // namespace app
