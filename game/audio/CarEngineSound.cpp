/*
 * Drives the pitch and volume of a looping engine sound each frame from the car's speed and the
 * progress of its last boost. Start subscribes to the nitro event, which launches a routine that
 * only advances the progress value; Update reads that value and does all the writing to the
 * source.
 */
#include "game/audio/CarEngineSound.h"

#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

void CarEngineSound::SetUp(ISpeedometer& speedometer, CarNitroModule& nitro, Runtime::AudioSource& source,
                           Curves curves)
{
    _speedometerView = &speedometer;
    // The interface pointer cannot tell when its object is gone, so the same object is also held
    // as a component reference. If the cast fails, Update does nothing.
    _speedometer = Runtime::Ref<Runtime::Component>(dynamic_cast<Runtime::Component*>(&speedometer));
    _carNitroModule = Runtime::Ref<CarNitroModule>(&nitro);
    _audioSource = Runtime::Ref<Runtime::AudioSource>(&source);
    _speedVolume = std::move(curves.SpeedVolume);
    _nitroVolumeMul = std::move(curves.NitroVolumeMul);
}

void CarEngineSound::SetRange(float maxSpeed, float minPitch, float maxPitch, float maxVolume)
{
    _maxSpeed = maxSpeed;
    _minPitch = minPitch;
    _maxPitch = maxPitch;
    _maxVolume = maxVolume;
}

void CarEngineSound::Start()
{
    if (CarNitroModule* nitro = _carNitroModule.Get())
        _nitroActivated = nitro->OnNitroActivated.SubscribeScoped([this] { OnNitroActivated(); });
    if (Runtime::AudioSource* source = _audioSource.Get())
    {
        source->SetLoop(true);
        // Sets pitch and volume before the first sample is heard.
        Update();
        source->Play();
    }
}

void CarEngineSound::Update()
{
    Runtime::AudioSource* source = _audioSource.Get();
    if (!source || !_speedometer)
        return;
    // At the default limits a speed of 15 gives 0.5 and a pitch of 1.625. A speed of 45 gives 1.5:
    // the pitch stops at 2.5, while the volume curve is still read at 1.5.
    const float r = _speedometerView->CurrentSpeed() / _maxSpeed;
    source->SetPitch(_minPitch + Runtime::Mathf::Clamp01(r) * (_maxPitch - _minPitch));
    source->SetVolume(_speedVolume.Evaluate(r) * _maxVolume *
                      _nitroVolumeMul.Evaluate(_nitroNormalizedElapsedTime));
}

void CarEngineSound::OnNitroActivated()
{
    // A boost during another starts the progress over; two routines would overwrite each other's
    // value.
    StopRoutine(_nitroRoutine);
    _nitroRoutine = StartRoutine(NitroRoutine());
}

Runtime::Routine CarEngineSound::NitroRoutine()
{
    const double start = Runtime::Time::SecondsAsDouble();
    for (;;)
    {
        // One second into a boost gives 0.5. The value then rests at 1, so the curve's end keeps
        // scaling the volume until the next boost.
        _nitroNormalizedElapsedTime =
            std::min(1.0f, float(Runtime::Time::SecondsAsDouble() - start) / NitroSeconds);
        if (_nitroNormalizedElapsedTime >= 1.0f)
            co_return;
        co_await Runtime::NextFrame();
    }
}
