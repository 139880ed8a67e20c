#pragma once

namespace Runtime::detail
{

// Routes the physics engine's allocations through free lists by size class, so pairs that start and
// end as bodies meet new colliders reuse the blocks of earlier pairs instead of going to the heap.
// Installed once, before the first world makes any engine object.
void InstallBulletAllocator();

} // namespace Runtime::detail
