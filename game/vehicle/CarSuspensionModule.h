/*
 * Holds references to a car's suspension wheels and carries the module's lifecycle to them.
 * SetSuspensionWheels has to come before Initialize, which hands the list's size to the wheels and
 * switches them on.
 */
#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/SuspensionWheel.h"
#include "runtime/core/Ref.h"

#include <vector>

// Switches the car's suspension points on and off together.
class CarSuspensionModule : public BaseModule
{
public:
    void Initialize() override;
    void Deinitialize() override;
    void SetSuspensionActive(bool state);

    // Editor value.
    void SetSuspensionWheels(std::vector<Runtime::Ref<SuspensionWheel>> wheels)
    {
        // Replaces the whole list without initialising the new wheels or shutting down the old
        // ones.
        _suspensionWheels = std::move(wheels);
    }
    const std::vector<Runtime::Ref<SuspensionWheel>>& SuspensionWheels() const { return _suspensionWheels; }

private:
    std::vector<Runtime::Ref<SuspensionWheel>> _suspensionWheels;
};
