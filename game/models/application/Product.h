#pragma once

#include "game/models/application/ProductType.h"

namespace Montaro::Models::Application
{

struct Product
{
    int ID = 0;
    int DBID = 0;
    int Icon = 0;
    Application::ProductType ProductType = Application::ProductType::Car;
};

} // namespace Montaro::Models::Application
