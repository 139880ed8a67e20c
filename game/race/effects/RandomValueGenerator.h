#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Routine.h"
#include "runtime/math/AnimationCurve.h"

// Raises a random value at once and then every `interval` seconds of game time, until destroyed:
// multiplyCurve(game time) × a uniform value in 0..1.
class RandomValueGenerator : public Runtime::Component
{
public:
    void Start() override;

    // Starts generating; a running generation is stopped first.
    void StartGenerate();
    void StopGenerate();
    bool IsGenerating() const { return IsRoutineRunning(_generation); }

    bool automaticStart = true;
    float interval = 0.1f;
    Runtime::AnimationCurve multiplyCurve = Runtime::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Runtime::Event<float> onValueGenerated;

private:
    Runtime::Routine Generate();

    Runtime::RoutineHandle _generation;
};
