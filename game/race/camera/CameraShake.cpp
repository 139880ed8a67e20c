#include "game/race/camera/CameraShake.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Random.h"

#include <algorithm>
#include <vector>

namespace
{
// One per engine, so a race in one engine never shakes another's camera.
struct ShakeOfEngine
{
    CameraShake* instance = nullptr;
};
} // namespace

float CameraShake::ShakeData::CurrentAmount(double time) const
{
    const float s = Runtime::Mathf::Clamp01(static_cast<float>((time - _createdTime) / Duration));
    return StartAmount * (Curve ? Curve->Evaluate(s) : 1.0f - s);
}

CameraShake* CameraShake::Instance()
{
    const Runtime::Engine* engine = Runtime::Engine::Current();
    const ShakeOfEngine* current = engine ? engine->FindState<ShakeOfEngine>() : nullptr;
    return current ? current->instance : nullptr;
}

void CameraShake::Awake()
{
    Runtime::Engine::CurrentState<ShakeOfEngine>().instance = this;
    _shakesData.reserve(SpareCount);
    _spareShakes.reserve(SpareCount);
    // Spares of both kinds from the start, the curved ones with room for any curve a car carries, so
    // no shake allocates in the race.
    for (size_t i = 0; i < SpareCount; ++i)
    {
        ShakeData spare;
        if (i % 2 == 0)
            spare.Curve = Runtime::AnimationCurve(std::vector<Runtime::Keyframe>(SpareCurveKeys));
        _spareShakes.push_back(std::move(spare));
    }
}

void CameraShake::Start()
{
    // The routine lives as long as the component and idles between shakes, so no shake starts one.
    if (!_routine.IsRunning())
        _routine = StartRoutine(ShakeRoutine());
}

void CameraShake::OnDestroy()
{
    ShakeOfEngine& current = Runtime::Engine::CurrentState<ShakeOfEngine>();
    if (current.instance == this)
        current.instance = nullptr;
}

void CameraShake::Shake(float amount, float duration, const Runtime::AnimationCurve* curve)
{
    if (!(amount > 0.0f) || !(duration > 0.0f))
        return;
    ShakeData data;
    // A spare of the same kind keeps its storage: copying into an existing curve reuses its keys.
    auto spare = std::ranges::find_if(_spareShakes, [curve](const ShakeData& d)
                                      { return d.Curve.has_value() == (curve != nullptr); });
    if (spare != _spareShakes.end())
    {
        data = std::move(*spare);
        _spareShakes.erase(spare);
    }
    data.StartAmount = amount;
    data.Duration = duration;
    if (curve)
        data.Curve = *curve;
    else
        data.Curve.reset();
    data._createdTime = Runtime::Time::SecondsAsDouble();
    _shakesData.push_back(std::move(data));
    isRunning = true;
    if (!_routine.IsRunning())
        _routine = StartRoutine(ShakeRoutine());
}

const CameraShake::ShakeData* CameraShake::CurrentShake(double time)
{
    // A curve that never reaches zero would otherwise shake for ever: a record also ends with its time.
    // Swapped rather than erased, in order, so the spent records keep their storage as spares.
    size_t kept = 0;
    for (size_t i = 0; i < _shakesData.size(); ++i)
    {
        const ShakeData& data = _shakesData[i];
        if (data.CurrentAmount(time) <= 0.0f || time - data._createdTime >= data.Duration)
            continue;
        if (i != kept)
            std::swap(_shakesData[kept], _shakesData[i]);
        ++kept;
    }
    for (size_t i = kept; i < _shakesData.size(); ++i)
        if (_spareShakes.size() < _spareShakes.capacity())
            _spareShakes.push_back(std::move(_shakesData[i]));
    _shakesData.resize(kept);
    const ShakeData* best = nullptr;
    float bestAmount = 0.0f;
    // Newest first, so the newer of two equal shakes wins.
    for (size_t i = _shakesData.size(); i-- > 0;)
    {
        const float amount = _shakesData[i].CurrentAmount(time);
        if (!best || amount > bestAmount)
        {
            best = &_shakesData[i];
            bestAmount = amount;
        }
    }
    return best;
}

Runtime::Routine CameraShake::ShakeRoutine()
{
    Runtime::Transform& pivot = GetTransform();
    for (;;)
    {
        if (Runtime::Mathf::Approximately(Runtime::Time::TimeScale(), 0.0f))
        {
            co_await Runtime::NextFrame();
            continue;
        }
        const double now = Runtime::Time::SecondsAsDouble();
        const ShakeData* current = CurrentShake(now);
        if (!current)
        {
            if (isRunning)
                pivot.SetLocalRotation(Runtime::Quaternion::Identity());
            isRunning = false;
            co_await Runtime::NextFrame();
            continue;
        }
        const float amount = current->CurrentAmount(now);
        const Runtime::Vector3 r = Runtime::Random::Global().InsideUnitSphere();
        const Runtime::Quaternion target = Runtime::Quaternion::Euler(amount * r.x, amount * r.y, 0.0f);
        if (smooth)
            pivot.SetLocalRotation(Runtime::Quaternion::Lerp(pivot.LocalRotation(), target,
                                                             Runtime::Time::DeltaTime() * smoothAmount));
        else
            pivot.SetLocalRotation(target);
        co_await Runtime::NextFrame();
    }
}
