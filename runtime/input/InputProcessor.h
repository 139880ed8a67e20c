#pragma once

#include "runtime/input/NamedParameters.h"
#include "runtime/platform/Result.h"

#include <string>

namespace Runtime
{

// A value processor of an action or binding: "AxisDeadzone", "Invert", "Scale", "Clamp",
// "Normalize" work on one axis; "StickDeadzone", "InvertVector2", "ScaleVector2", "NormalizeVector2" on
// a 2D value. Processors run in the order written, binding processors before action processors.
class InputProcessor
{
public:
    // False (with a reason) for an unknown processor name.
    static Result<InputProcessor> Create(const NamedParameters& description);

    // Axis processors act on x and leave y alone; 2D processors act on both.
    void Process(float& x, float& y) const;

    // The default dead zone: values below min read 0, above max read ±1, rescaled between.
    static constexpr float DefaultDeadzoneMin = 0.125f;
    static constexpr float DefaultDeadzoneMax = 0.925f;
    static float AxisDeadzone(float value, float min, float max);

private:
    enum class Kind
    {
        AxisDeadzone,
        Invert,
        Scale,
        Clamp,
        Normalize,
        StickDeadzone,
        InvertVector2,
        ScaleVector2,
        NormalizeVector2,
    };

    Kind _kind = Kind::Invert;
    float _a = 0.0f;
    float _b = 0.0f;
    float _c = 0.0f;
};

} // namespace Runtime
