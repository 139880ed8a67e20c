#pragma once

#include "game/models/IProductID.h"

namespace Montaro::Models::Application
{

// AssetID indexes the font preset or background sprite in its catalogue.
struct AvatarFont : IProductID
{
    int ID = 0;
    int AssetID = 0;
};

struct AvatarBackground : IProductID
{
    int ID = 0;
    int AssetID = 0;
};

} // namespace Montaro::Models::Application
