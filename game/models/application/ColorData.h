/*
 * Ties a colour to its own ID and a product ID.
 */
#pragma once

#include "runtime/math/Color.h"

namespace Montaro::Models::Application
{

struct ColorData
{
    int ID = 0;
    int ProductID = 0;
    Runtime::Color Color;
};

} // namespace Montaro::Models::Application
