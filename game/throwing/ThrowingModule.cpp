#include "game/throwing/ThrowingModule.h"

#include "game/throwing/CustomCamera.h"
#include "game/throwing/InputManager.h"
#include "game/throwing/Player.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"

void RegisterThrowingComponents() {
  RegisterInputManager();
  RegisterPlayer();
  RegisterProjectileManager();
  RegisterProjectile();
  RegisterCustomCamera();
}
