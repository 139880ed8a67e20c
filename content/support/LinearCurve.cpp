/*
 * Turns a list of points into keyframes whose tangents follow the straight lines between
 * neighbours.
 */
#include "content/support/LinearCurve.h"

#include <cstddef>
#include <vector>

Runtime::AnimationCurve LinearCurve(std::initializer_list<std::pair<float, float>> points)
{
    const std::vector<std::pair<float, float>> p(points);
    std::vector<Runtime::Keyframe> keys;
    keys.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
    {
        // Neighbouring points need different times, since the time step is the divisor.
        const float in = i > 0 ? (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first) : 0.0f;
        const float out =
            i + 1 < p.size() ? (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first) : 0.0f;
        // An end key has one segment, so both its tangents take that slope: (0, 0) and (2, 4) give
        // 2 throughout. A single point gets 0.
        keys.emplace_back(p[i].first, p[i].second, i > 0 ? in : out, i + 1 < p.size() ? out : in);
    }
    return Runtime::AnimationCurve(std::move(keys));
}
