/*
 * Turns a parsed name with parameters into a small value object and applies it to an x/y pair.
 * Create matches the name without regard to case and stores its numbers in _a, _b and _c, whose
 * meaning depends on _kind. Process switches on _kind and changes the pair in place, keeping no
 * state between calls.
 */
#include "runtime/input/InputProcessor.h"

#include "runtime/input/InputDevice.h"

#include <algorithm>
#include <cmath>

namespace Runtime
{
namespace
{

float Sign(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}

// A parameter written as 0 means "use the default", as the description format has it.
float OrDefault(const NamedParameters& d, const char* key, float fallback)
{
    // A missing key and an explicit 0 both give the fallback, so a dead zone cannot be written
    // with min=0.
    const float value = d.Get(key, 0.0f);
    return value == 0.0f ? fallback : value;
}

} // namespace

// Rescales the magnitude so the output rises from 0 at min without a jump, then restores the sign.
// With 0.125 and 0.925, an input of -0.525 gives -(0.4 / 0.8) = -0.5. Needs min below max, or the
// division could be by zero.
float InputProcessor::AxisDeadzone(float value, float min, float max)
{
    const float magnitude = std::fabs(value);
    if (magnitude < min)
    {
        return 0.0f;
    }
    if (magnitude > max)
    {
        return Sign(value);
    }
    return Sign(value) * ((magnitude - min) / (max - min));
}

Result<InputProcessor> InputProcessor::Create(const NamedParameters& d)
{
    InputProcessor p;
    const std::string& n = d.name;
    if (EqualsIgnoreCase(n, "AxisDeadzone") || EqualsIgnoreCase(n, "StickDeadzone"))
    {
        p._kind = EqualsIgnoreCase(n, "AxisDeadzone") ? Kind::AxisDeadzone : Kind::StickDeadzone;
        p._a = OrDefault(d, "min", DefaultDeadzoneMin);
        p._b = OrDefault(d, "max", DefaultDeadzoneMax);
        // Checked after the defaults are filled in, so min=0.95 alone fails against the default
        // max of 0.925. The negated form also rejects NaN.
        if (!(p._a < p._b))
        {
            return Result<InputProcessor>::Fail("processor " + n + " needs min below max");
        }
    }
    else if (EqualsIgnoreCase(n, "Invert"))
    {
        p._kind = Kind::Invert;
    }
    else if (EqualsIgnoreCase(n, "Scale"))
    {
        p._kind = Kind::Scale;
        p._a = d.Get("factor", 1.0f);
    }
    else if (EqualsIgnoreCase(n, "Clamp"))
    {
        p._kind = Kind::Clamp;
        p._a = d.Get("min", 0.0f);
        p._b = d.Get("max", 0.0f);
        // Equal limits are allowed and pin the value; reversed ones would be undefined behaviour
        // in std::clamp.
        if (p._a > p._b)
        {
            return Result<InputProcessor>::Fail("processor Clamp needs min not above max");
        }
    }
    else if (EqualsIgnoreCase(n, "Normalize"))
    {
        p._kind = Kind::Normalize;
        p._a = d.Get("min", 0.0f);
        p._b = d.Get("max", 0.0f);
        p._c = d.Get("zero", 0.0f);
        // Process divides by max - min.
        if (p._a == p._b)
        {
            return Result<InputProcessor>::Fail("processor Normalize needs min and max apart");
        }
    }
    else if (EqualsIgnoreCase(n, "InvertVector2"))
    {
        p._kind = Kind::InvertVector2;
        // These are flags rather than factors: an axis is inverted unless its parameter is given
        // as 0 or false.
        p._a = d.Get("invertX", 1.0f);
        p._b = d.Get("invertY", 1.0f);
    }
    else if (EqualsIgnoreCase(n, "ScaleVector2"))
    {
        p._kind = Kind::ScaleVector2;
        p._a = d.Get("x", 1.0f);
        p._b = d.Get("y", 1.0f);
    }
    else if (EqualsIgnoreCase(n, "NormalizeVector2"))
    {
        p._kind = Kind::NormalizeVector2;
    }
    else
    {
        return Result<InputProcessor>::Fail("unknown processor \"" + n + "\"");
    }
    return Result<InputProcessor>::Ok(p);
}

void InputProcessor::Process(float& x, float& y) const
{
    switch (_kind)
    {
    case Kind::AxisDeadzone:
        x = AxisDeadzone(x, _a, _b);
        break;
    case Kind::Invert:
        x = -x;
        break;
    case Kind::Scale:
        x *= _a;
        break;
    case Kind::Clamp:
        x = std::clamp(x, _a, _b);
        break;
    case Kind::Normalize:
        // [min, max] to [0, 1]; to [-1, 1] when the zero point lies above min.
        x = (x - _a) / (_b - _a);
        // With min=-1, max=1 and zero=0, an input of 0.5 becomes 0.75 above and 0.5 here.
        if (_c > _a)
        {
            x = 2.0f * x - 1.0f;
        }
        break;
    case Kind::StickDeadzone:
    {
        const float magnitude = std::sqrt(x * x + y * y);
        const float scaled = AxisDeadzone(magnitude, _a, _b);
        if (scaled == 0.0f)
        {
            x = 0.0f;
            y = 0.0f;
        }
        else
        {
            // Only the length changes, not the direction: with the default limits (0.3, 0.4) has
            // length 0.5, scaled to 0.46875, which gives (0.28125, 0.375).
            x = x / magnitude * scaled;
            y = y / magnitude * scaled;
        }
        break;
    }
    case Kind::InvertVector2:
        x = _a != 0.0f ? -x : x;
        y = _b != 0.0f ? -y : y;
        break;
    case Kind::ScaleVector2:
        x *= _a;
        y *= _b;
        break;
    case Kind::NormalizeVector2:
    {
        const float magnitude = std::sqrt(x * x + y * y);
        // A vector this short has no useful direction and is left as it is.
        if (magnitude > 1e-5f)
        {
            x /= magnitude;
            y /= magnitude;
        }
        break;
    }
    }
}

} // namespace Runtime
