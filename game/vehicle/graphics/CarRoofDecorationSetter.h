#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"
#include "game/vehicle/graphics/CarRoofDecorationSpawnersList.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <memory>
#include <vector>

// Puts a car model's roof item from the catalogue on every spot of one roof position variant.
class CarRoofDecorationSetter : public Runtime::Component
{
public:
    CarRoofDecorationSetter(
        std::shared_ptr<const CarRoofModelCatalogue> roofDecorationCatalogue,
        std::vector<Runtime::Ref<CarRoofDecorationSpawnersList>> roofDecorationPositionVariants)
        : _roofDecorationCatalogue(std::move(roofDecorationCatalogue)),
          _roofDecorationPositionVariants(std::move(roofDecorationPositionVariants))
    {
    }

    // Clears every spot first; 0, a variant outside the list or an item the catalogue lacks show
    // nothing.
    void SetRoofDecoration(int id, int variant);

    const std::vector<Runtime::Ref<CarRoofDecorationSpawnersList>>& RoofDecorationPositionVariants() const
    {
        return _roofDecorationPositionVariants;
    }

private:
    std::shared_ptr<const CarRoofModelCatalogue> _roofDecorationCatalogue;
    std::vector<Runtime::Ref<CarRoofDecorationSpawnersList>> _roofDecorationPositionVariants;
};
