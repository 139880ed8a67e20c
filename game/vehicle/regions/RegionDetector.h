#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Collider.h"

#include <string>
#include <utility>
#include <vector>

namespace Regions
{
class BaseRegion;

// On the car's collider object: turns the trigger callbacks of every collider of a region into one
// enter when the first is touched and one exit when the last is left.
class RegionDetector : public Runtime::Component
{
public:
    RegionDetector() { Reserve(); }
    explicit RegionDetector(std::string regionTag) : _regionTag(std::move(regionTag)) { Reserve(); }

    Runtime::Event<BaseRegion&> OnRegionEnter;
    Runtime::Event<BaseRegion&> OnRegionExit;

    void OnTriggerEnter(Runtime::Collider& other) override;
    void OnTriggerExit(Runtime::Collider& other) override;

    const std::string& RegionTag() const { return _regionTag; }
    void SetRegionTag(std::string tag) { _regionTag = std::move(tag); }
    // Colliders of `region` the car touches now.
    size_t TouchedColliders(const BaseRegion& region) const;

private:
    // A slot is free while Colliders is empty; freed slots keep their capacity, so entering and
    // leaving regions during a race allocates nothing once warm.
    struct Touched
    {
        int RegionId = 0;
        Runtime::Ref<Runtime::Component> Region;
        std::vector<int> Colliders; // instance ids
    };

    void Reserve();
    Touched* FindTouched(int regionId);
    const Touched* FindTouched(int regionId) const;

    std::string _regionTag;
    // Keyed by instance id: a region or collider destroyed while touched leaves no dangling key.
    std::vector<Touched> _detectedRegionColliders;
    std::vector<std::pair<int, int>> _colliderRegionCache; // collider id -> region id
};
} // namespace Regions
