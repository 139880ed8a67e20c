#pragma once

#include "runtime/math/Color.h"

#include <vector>

namespace Runtime
{

struct GradientColorKey
{
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey
{
    float alpha = 1.0f;
    float time = 0.0f;
};

// Colour over 0..1 from colour keys and separate alpha keys, blended linearly; before the first key
// and after the last the end values hold. No keys reads white and opaque.
class Gradient
{
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // From a to b over the whole range.
    static Gradient Between(Color a, Color b);

    Color Evaluate(float t) const;
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    // Keys are sorted by time when set.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

} // namespace Runtime
