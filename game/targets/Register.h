#pragma once

/// Registers Breakable, BreakableParent and BreakableShatter for loading from data. Call once at
/// start-up.
void RegisterTargets();
