#pragma once

#include "game/models/application/CarData.h"

#include <memory>

namespace Montaro::Models::Application
{

// The "SelectedCar" slot of the application registry: the car the next race uses.
class SelectedCar
{
public:
    static constexpr const char* Key = "SelectedCar";

    // None when the application object does not exist or nothing was selected.
    static std::shared_ptr<CarData> SelectedCarData();
    // Replaces the slot's entry.
    static void Select(std::shared_ptr<CarData> carData);
};

} // namespace Montaro::Models::Application
