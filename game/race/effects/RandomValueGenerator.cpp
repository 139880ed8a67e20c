/*
 * One endless routine raises the values, and the stored handle lets a start or stop end the
 * earlier run, so two never raise values side by side.
 */
#include "game/race/effects/RandomValueGenerator.h"

#include "runtime/core/Time.h"
#include "runtime/math/Random.h"

void RandomValueGenerator::Start()
{
    if (automaticStart)
        StartGenerate();
}

void RandomValueGenerator::StartGenerate()
{
    StopGenerate();
    _generation = StartRoutine(Generate());
}

void RandomValueGenerator::StopGenerate()
{
    StopRoutine(_generation);
    _generation = {};
}

Runtime::Routine RandomValueGenerator::Generate()
{
    // The value is raised before the wait, so listeners need not sit out the first interval.
    for (;;)
    {
        const float r = Runtime::Random::Global().Value();
        onValueGenerated.Raise(multiplyCurve.Evaluate(Runtime::Time::Seconds()) * r);
        co_await Runtime::Wait(interval);
    }
}
