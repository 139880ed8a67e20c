/*
 * Empties the spots of all position variants, then fills those of the chosen one with a catalogue
 * picture or the racing number.
 */
#include "game/vehicle/graphics/CarDecalSetter.h"

#include "runtime/render/Sprite.h"

void CarDecalSetter::SetDecal(int decalId, int variant)
{
    // The last decal may sit on another variant than the one now asked for, so all are cleared;
    // the early returns below then leave the car without a decal.
    for (const auto& list : _decalPositionVariants)
        if (list)
            for (const auto& spawner : list->Spawners())
                if (spawner)
                    spawner->Clear();
    if (decalId == CarDecalSpriteCatalogue::ID_NO_DECAL)
        return;
    if (variant < 0 || variant >= static_cast<int>(_decalPositionVariants.size()))
        return;
    const CarDecalSpawnersList* list = _decalPositionVariants[static_cast<size_t>(variant)].Get();
    if (!list)
        return;
    // Stays null for the number, which is built from the plate template instead.
    std::shared_ptr<Runtime::Sprite> sprite;
    if (decalId != CarDecalSpriteCatalogue::ID_NUMBER_DECAL)
    {
        // A picture the catalogue lacks shows nothing rather than an empty quad.
        if (!_decalCatalogue || decalId < 0 || decalId >= _decalCatalogue->Count())
            return;
        sprite = (*_decalCatalogue)[decalId];
        if (!sprite)
            return;
    }
    for (const auto& spawner : list->Spawners())
    {
        if (!spawner)
            continue;
        if (decalId == CarDecalSpriteCatalogue::ID_NUMBER_DECAL)
            spawner->ShowNumber(_numberPrefab, _userAvatar);
        else
            spawner->ShowSprite(sprite);
    }
}
