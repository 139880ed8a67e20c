#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <vector>

namespace Runtime
{
class GameObject;
}

// Shows its targets only for the listed A/B test variants; an empty list changes nothing.
class ActiveBasedOnTestVariant : public Runtime::Component
{
public:
    std::vector<int> _variants;
    std::vector<Runtime::Ref<Runtime::GameObject>> _targets;
    std::vector<Runtime::Ref<Runtime::Component>> _behaviours;

    void Awake() override;
};
