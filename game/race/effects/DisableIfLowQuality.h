#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

#include <vector>

// On its first frame, switches off the listed objects and components when the graphics quality is
// below a level, then itself.
class DisableIfLowQuality : public Runtime::Component
{
public:
    void Update() override;

    int _ifQualityLowerThan = 1;
    std::vector<Runtime::Ref<Runtime::GameObject>> _gameObjects;
    std::vector<Runtime::Ref<Runtime::Component>> _components;
};
