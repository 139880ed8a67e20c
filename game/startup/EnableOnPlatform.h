#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/platform/RuntimePlatform.h"

#include <vector>

namespace Runtime
{
class GameObject;
}

// On the listed platforms, activates its targets when created. Never deactivates: targets are
// authored inactive.
class EnableOnPlatform : public Runtime::Component
{
public:
    std::vector<Runtime::RuntimePlatform> _platforms;
    std::vector<Runtime::Ref<Runtime::GameObject>> _targets;
    std::vector<Runtime::Ref<Runtime::Component>> _behaviours;

    void Awake() override;
};
