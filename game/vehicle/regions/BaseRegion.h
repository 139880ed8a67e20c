#pragma once

#include "game/vehicle/regions/BaseRegionBehaviour.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Collider.h"

#include <memory>
#include <typeindex>
#include <vector>

class IRegionAffectable;

namespace Regions
{
// A trigger volume of the track, made of one or more colliders, that acts on cars entering it. Its
// effect is a behaviour chosen by RegionBehaviourFactory when the region wakes; the region kinds add
// their own reaction after it.
class BaseRegion : public Runtime::Component
{
public:
    static constexpr const char* MissingBehaviourMessage = "Missing region behaviour";

    void Awake() override;

    virtual void Enter(IRegionAffectable& affectable);
    virtual void Exit(IRegionAffectable& affectable);

    // The region class this kind derives from directly, for the factory's fallback.
    virtual std::type_index DirectBaseType() const { return typeid(BaseRegion); }

    // Collects every collider at or below the region and points each at it.
    void InitializeColliders();
    void Activate();
    void Deactivate();

    BaseRegionBehaviour* Behaviour() const { return _behaviour.get(); }
    const std::vector<Runtime::Ref<Runtime::Collider>>& Colliders() const { return _colliders; }

private:
    void SetCollidersEnabled(bool enabled);

    std::vector<Runtime::Ref<Runtime::Collider>> _colliders;
    std::unique_ptr<BaseRegionBehaviour> _behaviour;
};
} // namespace Regions
