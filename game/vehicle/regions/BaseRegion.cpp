/*
 * Connects a region's colliders to the behaviour that carries out its effect. Awake obtains the
 * behaviour, and Enter and Exit forward to it, doing nothing when there is none.
 * InitializeColliders has to run before Activate or Deactivate, which switch only the colliders it
 * collected.
 */
#include "game/vehicle/regions/BaseRegion.h"

#include "game/vehicle/regions/RegionBehaviourFactory.h"
#include "game/vehicle/regions/RegionReference.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

namespace Regions
{
void BaseRegion::Awake()
{
    _behaviour = RegionBehaviourFactory::Create(*this);
    if (!_behaviour)
        Runtime::Log::Error(MissingBehaviourMessage);
}

void BaseRegion::Enter(IRegionAffectable& affectable)
{
    if (_behaviour)
        _behaviour->Enter(affectable);
}

void BaseRegion::Exit(IRegionAffectable& affectable)
{
    if (_behaviour)
        _behaviour->Exit(affectable);
}

void BaseRegion::InitializeColliders()
{
    // Starting from an empty list lets a repeated call avoid duplicate entries.
    _colliders.clear();
    for (Runtime::Collider* collider : GetGameObject().GetComponentsInChildren<Runtime::Collider>(true))
    {
        _colliders.emplace_back(collider);
        Runtime::GameObject& owner = collider->GetGameObject();
        RegionReference* reference = owner.GetComponent<RegionReference>();
        // One object may carry several colliders, or a reference from an earlier call; reusing it
        // keeps a single reference per object.
        if (!reference)
            reference = &owner.AddComponent<RegionReference>();
        reference->SetRegion(this);
    }
}

void BaseRegion::Activate()
{
    SetCollidersEnabled(true);
}

void BaseRegion::Deactivate()
{
    SetCollidersEnabled(false);
}

void BaseRegion::SetCollidersEnabled(bool enabled)
{
    for (const Runtime::Ref<Runtime::Collider>& collider : _colliders)
    {
        // A collider may have gone since it was collected, so each reference is checked.
        if (Runtime::Collider* c = collider.Get())
            c->SetEnabled(enabled);
    }
}
} // namespace Regions
