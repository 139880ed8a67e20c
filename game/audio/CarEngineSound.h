#pragma once

#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/math/AnimationCurve.h"

// One looping layer of the car's engine: its pitch rises with speed, its loudness follows a curve of
// speed and one of how far the last boost has gone. A car carries several (low, high, nitro hiss).
class CarEngineSound : public Runtime::Component
{
public:
    struct Curves
    {
        Runtime::AnimationCurve SpeedVolume;    // against speed / _maxSpeed, unclamped
        Runtime::AnimationCurve NitroVolumeMul; // against boost progress 0 ... 1
    };

    // Editor values, from the car template.
    // The speedometer is a component of the car (its Speedometer, or the controls that measure speed).
    void SetUp(ISpeedometer& speedometer, CarNitroModule& nitro, Runtime::AudioSource& source, Curves curves);
    void SetRange(float maxSpeed, float minPitch, float maxPitch, float maxVolume);

    float NitroNormalizedElapsedTime() const { return _nitroNormalizedElapsedTime; }
    static constexpr float NitroSeconds = 2.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override { _nitroActivated.Reset(); }

private:
    void OnNitroActivated();
    Runtime::Routine NitroRoutine();

    Runtime::Ref<Runtime::Component> _speedometer;
    ISpeedometer* _speedometerView = nullptr; // the same object, valid while _speedometer is
    Runtime::Ref<CarNitroModule> _carNitroModule;
    Runtime::Ref<Runtime::AudioSource> _audioSource;
    Runtime::AnimationCurve _speedVolume;
    Runtime::AnimationCurve _nitroVolumeMul;
    float _maxSpeed = 30.0f;
    float _minPitch = 0.75f;
    float _maxPitch = 2.5f;
    float _maxVolume = 1.0f;
    float _nitroNormalizedElapsedTime = 0.0f;
    Runtime::RoutineHandle _nitroRoutine;
    Runtime::ScopedSubscription _nitroActivated;
};
