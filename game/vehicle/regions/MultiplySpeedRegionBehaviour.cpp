#include "game/vehicle/regions/MultiplySpeedRegionBehaviour.h"

#include "game/vehicle/CarSpeedModule.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/regions/IRegionAffectable.h"
#include "runtime/core/Routine.h"

namespace Regions
{
namespace
{
CarSpeedModule* SpeedModule(const IRegionAffectable& affectable)
{
    const ::ModulesController* modules = affectable.ModulesController();
    return modules ? modules->GetModule<CarSpeedModule>() : nullptr;
}

Runtime::Routine RemoveLater(Runtime::Ref<CarSpeedModule> speed, std::string id, float delay)
{
    Runtime::Wait wait(delay);
    co_await wait;
    if (CarSpeedModule* module = speed.Get())
        module->RemoveMulMod(id);
}
} // namespace

std::string RegionId(const BaseRegion& region)
{
    return "Region_" + std::to_string(region.GetGameObject().InstanceId());
}

void MultiplySpeedRegionBehaviour::SetRegion(BaseRegion& region)
{
    BaseRegionBehaviourOf::SetRegion(region);
    _id = RegionId(region);
}

void MultiplySpeedRegionBehaviour::Enter(IRegionAffectable& affectable)
{
    const MultiplySpeedRegion* region = Region();
    if (CarSpeedModule* speed = SpeedModule(affectable); speed && region)
        speed->AddMulMod(_id, region->Multiply);
}

void MultiplySpeedRegionBehaviour::Exit(IRegionAffectable& affectable)
{
    if (CarSpeedModule* speed = SpeedModule(affectable))
        speed->RemoveMulMod(_id);
}

void MultiplySpeedRegionithDurationBehaviour::SetRegion(BaseRegion& region)
{
    BaseRegionBehaviourOf::SetRegion(region);
    _id = RegionId(region);
}

void MultiplySpeedRegionithDurationBehaviour::Enter(IRegionAffectable& affectable)
{
    const MultiplySpeedRegion* region = Region();
    if (CarSpeedModule* speed = SpeedModule(affectable); speed && region)
        speed->AddMulMod(_id, region->Multiply >= 0.0f ? 1.0f : -1.0f);
}

void MultiplySpeedRegionithDurationBehaviour::Exit(IRegionAffectable& affectable)
{
    MultiplySpeedRegion* region = Region();
    CarSpeedModule* speed = SpeedModule(affectable);
    if (!region || !speed)
        return;
    // The boost lingers on a routine of the car it belongs to, so a strip hidden or switched off
    // during the after-time cannot take the timer with it and leave the boost on for good; the
    // region waits only when the car's module is off, and with both off it ends now.
    Runtime::Component* holder = speed->IsActiveAndEnabled()    ? static_cast<Runtime::Component*>(speed)
                                 : region->IsActiveAndEnabled() ? static_cast<Runtime::Component*>(region)
                                                                : nullptr;
    if (!holder)
    {
        speed->RemoveMulMod(_id);
        return;
    }
    holder->StartRoutine(RemoveLater(Runtime::Ref<CarSpeedModule>(speed), _id, RemoveDelay));
}
} // namespace Regions
