#pragma once

/// Registers GameManager for loading from data and binds its operations for layouts and scripts
/// ("GameManager.Reset", "GameManager.ToggleMute", ...). Once at start-up.
void RegisterFlow();
