#pragma once

#include "game/models/application/CarGraphics.h"

#include <memory>
#include <string>

namespace Montaro::Models::Application
{

// One car as the player owns or previews it. Shared by reference between garage, menus and race.
struct CarData
{
    std::string Name;
    int CarID = 0; // key into the database's Cars
    std::shared_ptr<CarGraphics> Graphics = std::make_shared<CarGraphics>();
};

} // namespace Montaro::Models::Application
