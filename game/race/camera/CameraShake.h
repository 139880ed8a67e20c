#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Routine.h"
#include "runtime/math/AnimationCurve.h"

#include <optional>
#include <vector>

// Layered shakes on the camera's shake pivot: the strongest running shake wins each frame. One per
// scene; nitro, collisions and CallCameraShake reach it through Instance().
class CameraShake : public Runtime::Component
{
public:
    struct ShakeData
    {
        float StartAmount = 0.0f; // degrees
        float Duration = 0.0f;    // seconds
        std::optional<Runtime::AnimationCurve> Curve;
        double _createdTime = 0.0;

        float CurrentAmount(double time) const;
    };

    static CameraShake* Instance();
    static constexpr size_t SpareCount = 8;
    static constexpr size_t SpareCurveKeys = 16;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Ignored unless amount and duration are positive.
    void Shake(float amount, float duration, const Runtime::AnimationCurve* curve = nullptr);

    // The record that drives the pivot now, dropping the spent ones; null when none is left.
    const ShakeData* CurrentShake(double time);
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5.0f;

private:
    Runtime::Routine ShakeRoutine();

    Runtime::RoutineHandle _routine;

    std::vector<ShakeData> _shakesData;
    // Spent records keep their curve's storage for the next shake, so a boost allocates nothing.
    std::vector<ShakeData> _spareShakes;
};
