#pragma once

#include "game/core/architecture/ObjectTemplate.h"
#include "game/vehicle/collisions/CollisionSparks.h"

// The spark effect of a hit: a short burst of hot, fast, falling sparks along the effect's up axis.
// One template object for the whole run; each instantiation builds in the active scene.
Hollowpine::Core::Architecture::ObjectTemplateRef<CollisionSparks> CollisionSparksTemplate();
