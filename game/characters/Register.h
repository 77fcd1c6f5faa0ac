#pragma once

/// Registers Character, CharacterParticle, CharacterSkin and CharacterManager for loading from data.
/// Call once at start-up.
void RegisterCharacters();
