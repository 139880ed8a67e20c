/*
 * Declares the controller that links nitro activations to driving points: the member table lets
 * the nitro module be injected, Initialize listens to it, and Deinitialize stops listening.
 */
#pragma once

#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/BaseDrivingPointActivityController.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

// Scores Points on every boost the car starts.
class UseNitroActivity : public BaseDrivingPointActivityController
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    DrivingPointsActivity ActivityType() const override { return DrivingPointsActivity::UseNitro; }
    void Initialize() override;
    void Deinitialize() override;

private:
    Runtime::Ref<CarNitroModule> _nitroModule;
    // Keeps the handler attached between Initialize and Deinitialize.
    Runtime::ScopedSubscription _nitroActivated;
};
