/*
 * Clears the spawners of all position variants, then spawns the chosen item on each spawner of one
 * variant.
 */
#include "game/vehicle/graphics/CarRoofDecorationSetter.h"

void CarRoofDecorationSetter::SetRoofDecoration(int id, int variant)
{
    // Clearing covers all variants, since the previous item may sit on another one, and it
    // precedes the checks so that a rejected ID or variant leaves the roof bare.
    for (const auto& list : _roofDecorationPositionVariants)
        if (list)
            for (const auto& spawner : list->Spawners())
                if (spawner)
                    spawner->Clear();
    if (id == CarRoofModelCatalogue::ID_NO_ROOF_DECORATION || variant < 0 ||
        variant >= static_cast<int>(_roofDecorationPositionVariants.size()))
        return;
    if (!_roofDecorationCatalogue || id < 0 || id >= _roofDecorationCatalogue->Count())
        return;
    const ModelTemplate& decoration = (*_roofDecorationCatalogue)[id];
    const CarRoofDecorationSpawnersList* list =
        _roofDecorationPositionVariants[static_cast<size_t>(variant)].Get();
    if (!decoration || !list)
        return;
    for (const auto& spawner : list->Spawners())
        if (spawner)
            spawner->Spawn(decoration);
}
