#pragma once

/// Registers Level, Room and LevelManager for loading from data and binds the level manager's
/// operations for layouts and scripts ("LevelManager.AddCoins", ...). Once at start-up.
void RegisterLevels();
