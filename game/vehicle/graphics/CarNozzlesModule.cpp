/*
 * Passes nitro state and speed to the car's nozzles controller once per frame while its routine
 * runs. Initialize looks up the source modules, and TakeNozzlesController fetches the controller,
 * again each time the graphics module reports a new one. Play starts the routine, Pause and
 * Deinitialize stop it.
 */
#include "game/vehicle/graphics/CarNozzlesModule.h"

#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/graphics/CarNozzlesController.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/core/GameObject.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& CarNozzlesModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarNozzlesModule>({});
    return table;
}

void CarNozzlesModule::Initialize()
{
    ModulesController* controller = Controller();
    _speedometer = controller ? controller->GetModule<ISpeedometer>() : nullptr;
    // A speedometer that is not a BaseModule cannot be tracked by a Ref, so it is dropped below
    // and speed is not fed.
    _speedometerModule = dynamic_cast<BaseModule*>(_speedometer);
    if (!_speedometerModule)
        _speedometer = nullptr;
    _nitroModule = controller ? controller->GetModule<CarNitroModule>() : nullptr;
    _graphicsModule = controller ? controller->GetModule<CarGraphicsModule>() : nullptr;
    _nozzlesChanged.Reset();
    if (CarGraphicsModule* graphics = _graphicsModule.Get())
        _nozzlesChanged =
            graphics->OnCarNozzleControllerChanged.SubscribeScoped([this] { TakeNozzlesController(); });
}

void CarNozzlesModule::InitializeDependencies()
{
    // The change event reports only later changes, so the controller already in place is picked up
    // here.
    TakeNozzlesController();
}

void CarNozzlesModule::Deinitialize()
{
    _nozzlesChanged.Reset();
    StopRoutine(_routine);
}

void CarNozzlesModule::TakeNozzlesController()
{
    if (const CarGraphicsModule* graphics = _graphicsModule.Get())
        _carNozzlesController = graphics->CarNozzlesController();
    else
        // A car without a graphics module wears its model in its own tree.
        _carNozzlesController = GetGameObject().GetComponentInChildren<CarNozzlesController>();
}

CarNozzlesController* CarNozzlesModule::NozzlesController() const
{
    return _carNozzlesController.Get();
}

void CarNozzlesModule::Play()
{
    // A second Play without a Pause would otherwise leave two loops running.
    StopRoutine(_routine);
    _routine = StartRoutine(NozzlesRoutine());
}

void CarNozzlesModule::Pause()
{
    StopRoutine(_routine);
}

void CarNozzlesModule::UpdateNozzles()
{
    CarNozzlesController* nozzles = _carNozzlesController.Get();
    if (!nozzles)
        return;
    const CarNitroModule* nitro = _nitroModule.Get();
    // This is only a target: the controller eases towards it, covering 8% of the gap in a 0.02 s
    // frame.
    nozzles->SetPower(nitro && nitro->IsNitroActivated() ? 1.0f : 0.0f);
    if (_speedometerModule && _speedometer)
    {
        nozzles->SetCurrentSpeed(_speedometer->CurrentSpeed());
        nozzles->SetMaxSpeed(_speedometer->MaxSpeed());
    }
}

Runtime::Routine CarNozzlesModule::NozzlesRoutine()
{
    // The loop has no exit of its own; it ends when StopRoutine is called on its handle.
    while (true)
    {
        UpdateNozzles();
        co_await Runtime::NextFrame();
    }
}
