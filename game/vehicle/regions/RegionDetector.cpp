#include "game/vehicle/regions/RegionDetector.h"

#include "game/vehicle/regions/BaseRegion.h"
#include "game/vehicle/regions/IRegionReference.h"
#include "runtime/core/GameObject.h"

#include <algorithm>

namespace Regions
{
void RegionDetector::OnTriggerEnter(Runtime::Collider& other)
{
    Runtime::GameObject& owner = other.GetGameObject();
    if (!owner.CompareTag(_regionTag))
        return;
    const IRegionReference* reference = owner.GetComponent<IRegionReference>();
    BaseRegion* region = reference ? reference->Region() : nullptr;
    if (!region)
        return;
    const int colliderId = other.InstanceId();
    if (_colliderRegionCache.contains(colliderId))
        return;
    const int regionId = region->InstanceId();
    _colliderRegionCache.emplace(colliderId, regionId);
    Touched& touched = _detectedRegionColliders[regionId];
    touched.Region = Runtime::Ref<Runtime::Component>(region);
    touched.Colliders.push_back(colliderId);
    if (touched.Colliders.size() == 1)
        OnRegionEnter.Raise(*region);
}

void RegionDetector::OnTriggerExit(Runtime::Collider& other)
{
    if (!other.GetGameObject().CompareTag(_regionTag))
        return;
    auto cached = _colliderRegionCache.find(other.InstanceId());
    if (cached == _colliderRegionCache.end())
        return;
    const int regionId = cached->second;
    _colliderRegionCache.erase(cached);
    auto detected = _detectedRegionColliders.find(regionId);
    if (detected == _detectedRegionColliders.end())
        return;
    std::vector<int>& colliders = detected->second.Colliders;
    std::erase(colliders, other.InstanceId());
    if (!colliders.empty())
        return;
    // Taken out before raising: a handler may enter the region again.
    Runtime::Ref<Runtime::Component> regionRef = detected->second.Region;
    _detectedRegionColliders.erase(detected);
    if (auto* region = static_cast<BaseRegion*>(regionRef.Get()))
        OnRegionExit.Raise(*region);
}

size_t RegionDetector::TouchedColliders(const BaseRegion& region) const
{
    auto found = _detectedRegionColliders.find(region.InstanceId());
    return found == _detectedRegionColliders.end() ? 0 : found->second.Colliders.size();
}
} // namespace Regions
