#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/models/application/AvatarItems.h"
#include "game/models/application/Car.h"
#include "game/models/application/CarItems.h"
#include "game/models/application/CarParams.h"
#include "game/models/application/Colors.h"
#include "game/models/application/Product.h"
#include "game/models/application/Race.h"

#include <optional>

namespace Montaro::Models::Application
{

template <class T> using ModelMap = Hollowpine::Core::Data::OrderedMap<int, T>;

// The read-only catalogue of the game, built once at start-up; maps keep sheet order.
class GameDesignDatabase
{
public:
    // The tuning set the player car uses, whatever car is chosen.
    static constexpr int PlayerCarParamsID = 2;

    ModelMap<Product> Products;
    ModelMap<Race> Races;
    std::optional<Application::Colors> Colors;
    ModelMap<Car> Cars;
    ModelMap<CarDecal> CarDecals;
    ModelMap<CarRoofItem> CarRoofItems;
    ModelMap<AvatarFont> AvatarFonts;
    ModelMap<AvatarBackground> AvatarBackgrounds;
    ModelMap<Application::CarParams> CarParams;

    // -1 when no car matches; the first match in sheet order wins.
    int GetCarIDForCarProductID(int carProductID) const;
    int GetCarIDForCarSkinProductID(int carSkinProductID) const;
    const CarSkin* GetCarSkinForProductID(int carSkinProductID) const;
};

} // namespace Montaro::Models::Application
