#pragma once

namespace Regions
{
class BaseRegion;

// Names the region a collider belongs to.
class IRegionReference
{
public:
    virtual ~IRegionReference() = default;
    virtual BaseRegion* Region() const = 0;
    virtual void SetRegion(BaseRegion* region) = 0;
};
} // namespace Regions
