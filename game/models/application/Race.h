#pragma once

#include "game/models/IProductID.h"

#include <string>

namespace Montaro::Models::Application
{

struct Race : IProductID
{
    int ID = 0;
    std::string Name;
    std::string Map; // track scene to load
    int TrackVariant = 0;
    int Thumbnail = 0;
    int Minimap = 0;
    int Laps = 0;
};

} // namespace Montaro::Models::Application
