#pragma once

#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

#include <vector>

// What the level step of the race scene offers the steps after it.
class ILevelBuilderEntry
{
public:
    virtual ~ILevelBuilderEntry() = default;
    // The track's objects tagged "Spawnpoint", in find order.
    virtual const std::vector<Runtime::Ref<Runtime::Transform>>& Spawnpoints() const = 0;
};
