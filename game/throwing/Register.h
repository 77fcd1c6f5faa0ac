#pragma once

/// Registers InputManager, Player, ProjectileManager, Projectile and CustomCamera for loading from
/// data, and their operations for layouts and scripts ("InputManager.OnTap", "Player.Shoot",
/// "ProjectileManager.UnlockProjectile" with a kind name and the rewarded flag, ...). Call once at
/// start-up.
void RegisterThrowing();
