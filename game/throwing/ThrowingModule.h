#pragma once

/// Registers InputManager, Player, ProjectileManager, Projectile and CustomCamera for loading from
/// data. Call once at start-up.
void RegisterThrowingComponents();
