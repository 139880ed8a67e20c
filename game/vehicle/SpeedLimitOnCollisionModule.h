#pragma once

// The module lives with the other collision reactions.
#include "game/vehicle/collisions/SpeedLimitOnCollisionModule.h"
