#pragma once

#include "game/vehicle/graphics/CarDecalSpawner.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <vector>

// One decal position variant of a car model: the spots that show the decal together.
class CarDecalSpawnersList : public Runtime::Component
{
public:
    explicit CarDecalSpawnersList(std::vector<Runtime::Ref<CarDecalSpawner>> spawners = {})
        : _spawners(std::move(spawners))
    {
    }

    const std::vector<Runtime::Ref<CarDecalSpawner>>& Spawners() const { return _spawners; }

private:
    std::vector<Runtime::Ref<CarDecalSpawner>> _spawners;
};
