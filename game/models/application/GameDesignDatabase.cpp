/*
 * Answers reverse lookups from a product ID to a car or a skin by walking Cars in order, with each
 * car's skins nested inside it.
 */
#include "game/models/application/GameDesignDatabase.h"

namespace Montaro::Models::Application
{

int GameDesignDatabase::GetCarIDForCarProductID(int carProductID) const
{
    for (const auto& [id, car] : Cars)
        if (car.ProductID == carProductID)
            return id;
    return -1;
}

int GameDesignDatabase::GetCarIDForCarSkinProductID(int carSkinProductID) const
{
    for (const auto& [id, car] : Cars)
        for (const auto& skin : car.Skins)
            if (skin.ProductID == carSkinProductID)
                return id;
    return -1;
}

const CarSkin* GameDesignDatabase::GetCarSkinForProductID(int carSkinProductID) const
{
    // The result points into the car's own Skins, so it holds only while Cars and that list stay
    // unchanged.
    for (const auto& [id, car] : Cars)
        for (const auto& skin : car.Skins)
            if (skin.ProductID == carSkinProductID)
                return &skin;
    return nullptr;
}

} // namespace Montaro::Models::Application
