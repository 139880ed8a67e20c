#pragma once

namespace Montaro::Models
{

// A record that a product unlocks.
struct IProductID
{
    int ProductID = 0;
};

} // namespace Montaro::Models
