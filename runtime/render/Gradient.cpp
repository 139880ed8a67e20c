/*
 * Blends colour and alpha along two independent key lists. SetKeys sorts both by time, which
 * Sample relies on when it walks a list for the first key at or after t.
 */
#include "runtime/render/Gradient.h"

#include "runtime/math/Mathf.h"

#include <algorithm>

namespace Runtime
{

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color a, Color b)
{
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // A stable sort keeps keys of equal time in the order given. Two keys at 0.5 therefore make a
    // hard step: t = 0.5 reads the first, anything just above it blends onward from the second.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace
{
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get)
{
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (t <= keys[i].time)
        {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives (0.3 - 0.2) / 0.4 = 0.25, a quarter of the
            // way.
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}
} // namespace

Color Gradient::Evaluate(float t) const
{
    Color c = Sample(_colorKeys, t, Color::White(), [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys carried; only the alpha keys count.
    c.a = Sample(_alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

} // namespace Runtime
