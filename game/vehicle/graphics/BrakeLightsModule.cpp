/*
 * Looks up the input and graphics modules in Initialize, then in Update compares the sign of the
 * acceleration input with the remembered state and touches the lamps only when it flips. When the
 * graphics module reports other brake lights, they are taken and given the remembered state.
 */
#include "game/vehicle/graphics/BrakeLightsModule.h"

#include "game/vehicle/ModulesController.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& BrakeLightsModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<BrakeLightsModule>({});
    return table;
}

void BrakeLightsModule::Initialize()
{
    ModulesController* controller = Controller();
    _inputModule = controller ? controller->GetModule<::InputModule>() : nullptr;
    _graphicsModule = controller ? controller->GetModule<CarGraphicsModule>() : nullptr;
    if (CarGraphicsModule* graphics = _graphicsModule.Get())
        _brakeLightsChanged = graphics->OnBrakeLightsChanged.SubscribeScoped([this] { TakeBrakeLights(); });
    // The event may have been raised before this subscription, so the current lamps are taken once
    // by hand.
    TakeBrakeLights();
}

void BrakeLightsModule::Deinitialize()
{
    _brakeLightsChanged.Reset();
}

void BrakeLightsModule::TakeBrakeLights()
{
    const CarGraphicsModule* graphics = _graphicsModule.Get();
    _brakeLights = graphics ? graphics->BrakeLights : nullptr;
    // New lamps start in the state the car is in.
    if (BrakeLights* lights = _brakeLights.Get())
        lights->SetLightsOn(_lightsOn);
}

void BrakeLightsModule::Update()
{
    BrakeLights* lights = _brakeLights.Get();
    const ::InputModule* input = _inputModule.Get();
    // Without lamps _lightsOn keeps its last value, which TakeBrakeLights hands to the next ones.
    if (!lights || !input)
        return;
    const bool lit = input->GetSteerAndAccelerationInputs().y < 0.0f;
    if (lit == _lightsOn)
        return;
    _lightsOn = lit;
    lights->SetLightsOn(lit);
}
