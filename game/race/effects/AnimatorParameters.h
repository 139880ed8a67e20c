#pragma once

#include "runtime/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

// Named float parameters an animation reads: what the antenna writes and its bend reads each frame.
// A name is stored the first time it is set; later writes find it without allocating.
class AnimatorParameters : public Runtime::Component
{
public:
    void SetFloat(std::string_view name, float value);
    // 0 for a name never set.
    float GetFloat(std::string_view name) const;

private:
    struct Parameter
    {
        std::string Name;
        float Value = 0.0f;
    };
    std::vector<Parameter> _parameters;
};
