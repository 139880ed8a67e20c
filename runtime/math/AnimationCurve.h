#pragma once

#include <initializer_list>
#include <vector>

namespace Runtime
{

// One key of a curve: the value at a time, with the slopes (value per time unit) arriving and leaving.
// An infinite tangent makes the segment a step (holds the left key's value).
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_)
    {
    }
    constexpr bool operator==(const Keyframe&) const = default;
};

// How a curve reads before its first key (pre) and after its last key (post).
enum class WrapMode
{
    Clamp,    // hold the end key's value
    Loop,     // repeat the keyed range
    PingPong, // repeat it forwards, then backwards
};

// Keyframed curve with cubic Hermite segments. Keys are kept sorted by time. Evaluate never allocates.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A flat line of value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    // An S-curve from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for a curve without keys.
    float Evaluate(float t) const;

    // Inserts in time order; returns the index, or -1 when a key already has that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key i (re-sorting); returns its new index, or -1 if i is out of range or the time is taken.
    int MoveKey(int i, Keyframe key);
    void RemoveKey(int i);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int i) const { return _keys[static_cast<std::size_t>(i)]; }

    WrapMode PreWrapMode() const { return _preWrapMode; }
    WrapMode PostWrapMode() const { return _postWrapMode; }
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }

private:
    float EvaluateInside(float t) const;

    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::Clamp;
    WrapMode _postWrapMode = WrapMode::Clamp;
};

} // namespace Runtime
