/*
 * Passes initialisation, switching and shutdown on to the wheels in list order, skipping empty
 * references.
 */
#include "game/vehicle/CarSuspensionModule.h"

void CarSuspensionModule::Initialize()
{
    // The count is the length of the whole list, empty references included: three wheels and one
    // empty entry still give 4.
    const int count = static_cast<int>(_suspensionWheels.size());
    for (const Runtime::Ref<SuspensionWheel>& wheel : _suspensionWheels)
    {
        if (wheel)
            wheel->Initialize(count);
    }
    // A separate pass, so no wheel is switched on before all those present have been initialised.
    SetSuspensionActive(true);
}

void CarSuspensionModule::SetSuspensionActive(bool state)
{
    for (const Runtime::Ref<SuspensionWheel>& wheel : _suspensionWheels)
    {
        if (wheel)
            wheel->SetSuspensionActive(state);
    }
}

void CarSuspensionModule::Deinitialize()
{
    for (const Runtime::Ref<SuspensionWheel>& wheel : _suspensionWheels)
    {
        if (wheel)
            wheel->Deinitialize();
    }
}
