#pragma once

#include "runtime/core/Ref.h"

class IRegionAffectable;

namespace Regions
{
class BaseRegion;
}

// The effect of one region kind, kept apart from the region so a level can choose it per kind.
class BaseRegionBehaviour
{
public:
    virtual ~BaseRegionBehaviour() = default;
    virtual void Enter(IRegionAffectable& affectable) = 0;
    virtual void Exit(IRegionAffectable& affectable) = 0;
    virtual void SetRegion(Regions::BaseRegion& region) = 0;
};

// A behaviour for regions of type T; a region of another type is not taken.
template <class T> class BaseRegionBehaviourOf : public BaseRegionBehaviour
{
public:
    void Enter(IRegionAffectable&) override {}
    void Exit(IRegionAffectable&) override {}
    void SetRegion(Regions::BaseRegion& region) override
    {
        if (auto* typed = dynamic_cast<T*>(&region))
            _region = Runtime::Ref<T>(typed);
    }
    T* Region() const { return _region.Get(); }

private:
    Runtime::Ref<T> _region;
};
