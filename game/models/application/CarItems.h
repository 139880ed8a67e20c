#pragma once

#include "game/models/IProductID.h"

namespace Montaro::Models::Application
{

// StorageID indexes the decal texture or roof template in its asset catalogue.
struct CarDecal : IProductID
{
    int ID = 0;
    int StorageID = 0;
};

struct CarRoofItem : IProductID
{
    int ID = 0;
    int StorageID = 0;
};

} // namespace Montaro::Models::Application
