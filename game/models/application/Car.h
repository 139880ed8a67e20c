#pragma once

#include "game/models/IProductID.h"
#include "game/models/application/CarSkin.h"

#include <string>
#include <vector>

namespace Montaro::Models::Application
{

struct Car : IProductID
{
    int ID = 0;
    int DefaultSkin = 0; // position in Skins
    std::string Name;
    std::vector<CarSkin> Skins;
};

} // namespace Montaro::Models::Application
