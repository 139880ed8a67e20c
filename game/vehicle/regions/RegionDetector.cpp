/*
 * Tracks which regions the car touches, from the trigger callbacks of their tagged colliders.
 * Entering a collider records its id with its region's id and adds it to that region's slot; the
 * first collider in a slot raises OnRegionEnter. Leaving looks the region up by collider id alone,
 * and OnRegionExit is raised when the slot empties. Both tables must change together, since an
 * exit is resolved through what the enter stored.
 */
#include "game/vehicle/regions/RegionDetector.h"

#include "game/vehicle/regions/BaseRegion.h"
#include "game/vehicle/regions/IRegionReference.h"
#include "runtime/core/GameObject.h"

#include <algorithm>

namespace Regions
{
namespace
{
constexpr size_t ReservedRegions = 16;
constexpr size_t ReservedColliders = 8;
} // namespace

void RegionDetector::Reserve()
{
    // Room for 16 slots of 8 colliders, so 128 pairs.
    _colliderRegionCache.reserve(ReservedRegions * ReservedColliders);
    // Resized, not just reserved: the slots must exist for their inner vectors to hold capacity.
    _detectedRegionColliders.resize(ReservedRegions);
    for (Touched& touched : _detectedRegionColliders)
        touched.Colliders.reserve(ReservedColliders);
}

RegionDetector::Touched* RegionDetector::FindTouched(int regionId)
{
    // A freed slot keeps its old RegionId, so the id counts only while Colliders is not empty.
    for (Touched& touched : _detectedRegionColliders)
        if (!touched.Colliders.empty() && touched.RegionId == regionId)
            return &touched;
    return nullptr;
}

const RegionDetector::Touched* RegionDetector::FindTouched(int regionId) const
{
    return const_cast<RegionDetector*>(this)->FindTouched(regionId);
}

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
    auto cachedCollider = [colliderId](const std::pair<int, int>& entry)
    { return entry.first == colliderId; };
    // A collider already recorded is ignored; a repeated enter would otherwise count it twice.
    if (std::ranges::any_of(_colliderRegionCache, cachedCollider))
        return;
    const int regionId = region->InstanceId();
    _colliderRegionCache.emplace_back(colliderId, regionId);
    Touched* touched = FindTouched(regionId);
    if (!touched)
    {
        // A freed slot is reused before the vector grows.
        auto free = std::ranges::find_if(_detectedRegionColliders,
                                         [](const Touched& t) { return t.Colliders.empty(); });
        touched = free != _detectedRegionColliders.end() ? &*free : &_detectedRegionColliders.emplace_back();
        touched->RegionId = regionId;
    }
    touched->Region = Runtime::Ref<Runtime::Component>(region);
    touched->Colliders.push_back(colliderId);
    // Raised last, once both tables are up to date: a handler may call back in and move the slots,
    // so `touched` is not used afterwards.
    if (touched->Colliders.size() == 1)
        OnRegionEnter.Raise(*region);
}

void RegionDetector::OnTriggerExit(Runtime::Collider& other)
{
    if (!other.GetGameObject().CompareTag(_regionTag))
        return;
    const int colliderId = other.InstanceId();
    auto cached = std::ranges::find_if(_colliderRegionCache, [colliderId](const std::pair<int, int>& entry)
                                       { return entry.first == colliderId; });
    if (cached == _colliderRegionCache.end())
        return;
    // Copied first, because the erase invalidates `cached`.
    const int regionId = cached->second;
    _colliderRegionCache.erase(cached);
    Touched* detected = FindTouched(regionId);
    if (!detected)
        return;
    std::vector<int>& colliders = detected->Colliders;
    std::erase(colliders, colliderId);
    if (!colliders.empty())
        return;
    // Taken out before raising: a handler may enter the region again.
    Runtime::Ref<Runtime::Component> regionRef = std::move(detected->Region);
    detected->Region = {};
    // Only BaseRegion pointers are stored in the slot, which makes the downcast valid; a null
    // reference raises nothing.
    if (auto* region = static_cast<BaseRegion*>(regionRef.Get()))
        OnRegionExit.Raise(*region);
}

size_t RegionDetector::TouchedColliders(const BaseRegion& region) const
{
    const Touched* found = FindTouched(region.InstanceId());
    return found ? found->Colliders.size() : 0;
}
} // namespace Regions
