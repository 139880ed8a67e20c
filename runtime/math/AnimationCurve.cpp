/*
 * Stores keyframes in time order and interpolates between them. Construction sorts the keys, and
 * AddKey and MoveKey preserve that order, which the binary searches depend on. Evaluate first
 * brings a time outside the keyed range back into it according to the wrap mode; EvaluateInside
 * then finds the surrounding pair of keys and blends their values and tangents.
 */
#include "runtime/math/AnimationCurve.h"

#include "runtime/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Runtime
{

namespace
{

bool EarlierThan(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys))
{
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    // Keys with equal times are all kept, in the order given; only AddKey and MoveKey refuse
    // duplicates.
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // From (0, 0) to (2, 6) the slope is 3, and using it at both inner tangents makes the cubic a
    // straight line. Equal times would divide by zero, so they get slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    return AnimationCurve{Keyframe(t0, v), Keyframe(t1, v)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    // The default tangents of 0 flatten both ends: going from 0 to 1, a quarter of the way in time
    // yields 0.15625.
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

int AnimationCurve::AddKey(Keyframe key)
{
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    if (at != _keys.end() && at->time == key.time)
    {
        return -1;
    }
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int i, Keyframe key)
{
    if (i < 0 || i >= Length())
    {
        return -1;
    }
    // Checked before anything is removed, so a refused move leaves the curve unchanged. Key i
    // itself is skipped, so its value can change while its time stays.
    for (int j = 0; j < Length(); ++j)
    {
        if (j != i && _keys[static_cast<std::size_t>(j)].time == key.time)
        {
            return -1;
        }
    }
    RemoveKey(i);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int i)
{
    if (i >= 0 && i < Length())
    {
        _keys.erase(_keys.begin() + i);
    }
}

float AnimationCurve::Evaluate(float t) const
{
    if (_keys.empty())
    {
        return 0.0f;
    }
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    const float length = end - start;
    // The end times themselves count as inside, so a looping curve still returns the last key's
    // value exactly at its end.
    if (t < start || t > end)
    {
        const WrapMode mode = t < start ? _preWrapMode : _postWrapMode;
        // A range of zero length, as with a single key, cannot be repeated and holds its value in
        // every mode.
        if (mode == WrapMode::Clamp || length <= 0.0f)
        {
            return t < start ? _keys.front().value : _keys.back().value;
        }
        t = start +
            (mode == WrapMode::Loop ? Mathf::Repeat(t - start, length) : Mathf::PingPong(t - start, length));
    }
    return EvaluateInside(t);
}

float AnimationCurve::EvaluateInside(float t) const
{
    // First key strictly after t; the segment runs from the key before it.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    if (next == _keys.begin())
    {
        return _keys.front().value;
    }
    // Reached when t equals the last key's time, and also for NaN, which compares false with every
    // key.
    if (next == _keys.end())
    {
        return _keys.back().value;
    }
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // Always above zero, because k0 is at or before t and k1 strictly after it, even among keys
    // with equal times.
    const float dt = k1.time - k0.time;
    // Has to come before the blend, where an infinite tangent times a zero weight would give NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
    {
        return k0.value; // stepped
    }
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights: at s = 0 only h00 is 1 and the others are 0, so the curve passes exactly
    // through k0. Tangents are slopes per time unit while s runs from 0 to 1, hence the factor dt.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Runtime
