#pragma once
// Bullet's heap, recycled: Bullet grows and frees its arrays as pairs, manifolds and islands come
// and go (its predictive-contact list is freed every step, each new compound pair grows its own
// lists), so a steady frame would reach malloc again and again. Every Bullet block goes instead to a
// free list of its size class and is handed out again; nothing is given back to the C heap, so the
// heap stays at Bullet's peak. Under the address sanitizer blocks go straight to malloc and free,
// so it still sees every use after free.

namespace engine {

/// Routes Bullet's allocations through the recycler. Idempotent; must run before Bullet allocates
/// anything (a static initializer of the physics library and every world's constructor call it).
/// Main thread only, as Bullet is used here.
void InstallBulletAllocator();

/// Blocks taken from the C heap for Bullet so far (grows only while Bullet reaches a new peak).
unsigned long long BulletHeapBlocks();

}  // namespace engine
