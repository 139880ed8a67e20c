#pragma once

#include "game/vehicle/graphics/CarRoofDecorationSpawner.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <vector>

// One roof position variant of a car model: the spots that carry the roof item together.
class CarRoofDecorationSpawnersList : public Runtime::Component
{
public:
    explicit CarRoofDecorationSpawnersList(std::vector<Runtime::Ref<CarRoofDecorationSpawner>> spawners = {})
        : _spawners(std::move(spawners))
    {
    }

    const std::vector<Runtime::Ref<CarRoofDecorationSpawner>>& Spawners() const { return _spawners; }

private:
    std::vector<Runtime::Ref<CarRoofDecorationSpawner>> _spawners;
};
