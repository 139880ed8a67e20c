#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Collider.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Regions
{
class BaseRegion;

// On the car's collider object: turns the trigger callbacks of every collider of a region into one
// enter when the first is touched and one exit when the last is left.
class RegionDetector : public Runtime::Component
{
public:
    RegionDetector() = default;
    explicit RegionDetector(std::string regionTag) : _regionTag(std::move(regionTag)) {}

    Runtime::Event<BaseRegion&> OnRegionEnter;
    Runtime::Event<BaseRegion&> OnRegionExit;

    void OnTriggerEnter(Runtime::Collider& other) override;
    void OnTriggerExit(Runtime::Collider& other) override;

    const std::string& RegionTag() const { return _regionTag; }
    void SetRegionTag(std::string tag) { _regionTag = std::move(tag); }
    // Colliders of `region` the car touches now.
    size_t TouchedColliders(const BaseRegion& region) const;

private:
    struct Touched
    {
        Runtime::Ref<Runtime::Component> Region;
        std::vector<int> Colliders; // instance ids
    };

    std::string _regionTag;
    // Keyed by instance id: a region or collider destroyed while touched leaves no dangling key.
    std::unordered_map<int, Touched> _detectedRegionColliders;
    std::unordered_map<int, int> _colliderRegionCache; // collider id -> region id
};
} // namespace Regions
