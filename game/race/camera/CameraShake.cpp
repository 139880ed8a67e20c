#include "game/race/camera/CameraShake.h"

#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Random.h"

#include <vector>

namespace
{
CameraShake* s_instance = nullptr;
}

float CameraShake::ShakeData::CurrentAmount(double time) const
{
    const float s = Runtime::Mathf::Clamp01(static_cast<float>((time - _createdTime) / Duration));
    return StartAmount * (Curve ? Curve->Evaluate(s) : 1.0f - s);
}

CameraShake* CameraShake::Instance()
{
    return s_instance;
}

void CameraShake::Awake()
{
    s_instance = this;
    _shakesData.reserve(8);
}

void CameraShake::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void CameraShake::Shake(float amount, float duration, const Runtime::AnimationCurve* curve)
{
    if (!(amount > 0.0f) || !(duration > 0.0f))
        return;
    ShakeData data;
    data.StartAmount = amount;
    data.Duration = duration;
    if (curve)
        data.Curve = *curve;
    data._createdTime = Runtime::Time::SecondsAsDouble();
    _shakesData.push_back(std::move(data));
    if (!isRunning)
    {
        isRunning = true;
        StartRoutine(ShakeRoutine());
    }
}

const CameraShake::ShakeData* CameraShake::CurrentShake(double time)
{
    // A curve that never reaches zero would otherwise shake for ever: a record also ends with its time.
    std::erase_if(_shakesData, [time](const ShakeData& data)
                  { return data.CurrentAmount(time) <= 0.0f || time - data._createdTime >= data.Duration; });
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
            pivot.SetLocalRotation(Runtime::Quaternion::Identity());
            isRunning = false;
            co_return;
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
