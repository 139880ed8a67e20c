#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "game/vehicle/graphics/CarNozzlesController.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

class ISpeedometer;

// Feeds the car's thrusters every frame while the car plays: full power while the nitro boost runs,
// and the car's speed against its maximum.
class CarNozzlesModule : public BaseModule
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Initialize() override;
    void InitializeDependencies() override;
    void Deinitialize() override;
    void Play() override;
    void Pause() override;

    // One frame of the routine.
    void UpdateNozzles();

    CarNozzlesController* NozzlesController() const;
    bool IsRunning() const { return _routine.IsRunning(); }

private:
    void TakeNozzlesController();
    Runtime::Routine NozzlesRoutine();

    // The module behind the speedometer keeps the pointer honest once the car is gone.
    Runtime::Ref<BaseModule> _speedometerModule;
    ISpeedometer* _speedometer = nullptr;
    Runtime::Ref<CarNozzlesController> _carNozzlesController;
    Runtime::Ref<CarNitroModule> _nitroModule;
    Runtime::RoutineHandle _routine;
    Runtime::Ref<CarGraphicsModule> _graphicsModule;
    Runtime::ScopedSubscription _nozzlesChanged;
};
