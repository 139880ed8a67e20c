/*
 * Runs the car's nitro on one tank, _fuel, which boosts drain and regeneration, bottles and
 * driving points fill. Initialize connects the race, input, points and collision events; Play and
 * Stop switch regeneration. Bottles and points go through AddFuel, and StartNitro checks the tank
 * before BeginBoost opens a boost. Boosts, pours and decay each have one endless routine, started
 * at first need and idle without work. A boost or pour takes its first share at once, and its
 * stored frame number keeps the routine from repeating that share.
 */
#include "game/vehicle/nitro/CarNitroModule.h"

#include "game/race/Race.h"
#include "game/race/camera/CameraShake.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/Time.h"
#include "runtime/physics/Collision.h"

#include <algorithm>

using Hollowpine::Core::Architecture::Field;
using Hollowpine::Core::Architecture::InjectAttribute;
using Hollowpine::Core::Architecture::MemberAccess;
using Hollowpine::Core::Architecture::MemberTable;

namespace
{
// Pours at once before the list grows.
constexpr size_t ReservedPours = 16;
// Bottles and driving points pour their fuel in over this time.
constexpr float AddFuelDuration = 1.0f;
// A boost may start with this much less than its cost in the tank.
constexpr float BoostFuelTolerance = 0.05f;
// The boost's camera shake outlasts the boost by this much.
constexpr float BoostShakeExtraTime = 0.5f;

double Now()
{
    return Runtime::Time::SecondsAsDouble();
}
} // namespace

const MemberTable& CarNitroModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarNitroModule>({
        Field("Race", &CarNitroModule::Race, MemberAccess::Public, InjectAttribute()),
    });
    return table;
}

CarNitroModule::~CarNitroModule()
{
    // The boost routine's guard writes into this module; end it while the module is still whole.
    StopAllRoutines();
}

// Race has to be injected by now: without it _raceIsStarted stays false and RegenerationRoutine
// adds nothing. A missing controller or module is tolerated; its events are then not heard.
void CarNitroModule::Initialize()
{
    if (Race)
    {
        _raceStarted = Race->OnStarted.SubscribeScoped([this] { _raceIsStarted = true; });
        _raceFinished = Race->OnFinished.SubscribeScoped([this] { _raceIsStarted = false; });
    }
    _currentAcceleration = 0.0f;
    _pours.reserve(ReservedPours);

    ModulesController* controller = Controller();
    _inputModule = controller ? controller->GetModule<InputModule>() : nullptr;
    if (InputModule* input = _inputModule.Get())
        _nitroTriggered = input->OnNitroTriggered.SubscribeScoped([this] { StartNitro(); });

    _drivingPointsModule = controller ? controller->GetModule<DrivingPointsModule>() : nullptr;
    if (DrivingPointsModule* points = _drivingPointsModule.Get())
    {
        _pointsValueChanged = points->OnValueChanged.SubscribeScoped(
            [this](float current, float delta) { OnDrivingPointsValueChanged(current, delta); });
        // The result of a combo is not fuel: every point already was, as it came.
        _pointsCompleted = points->OnCompleted.SubscribeScoped([](bool, float) {});
    }

    _collisionModule = controller ? controller->GetModule<CarCollisionModule>() : nullptr;
    if (CarCollisionModule* collisions = _collisionModule.Get())
        _collided = collisions->OnCollided.SubscribeScoped([this](const Runtime::Collision& collision)
                                                           { OnCollided(collision); });
}

void CarNitroModule::Deinitialize()
{
    _raceStarted.Reset();
    _raceFinished.Reset();
    _nitroTriggered.Reset();
    _pointsValueChanged.Reset();
    _pointsCompleted.Reset();
    _collided.Reset();
}

void CarNitroModule::Play()
{
    // Without this a second Play would leave two loops running and double the regeneration.
    StopRoutine(_regenerationHandle);
    _regenerationHandle = StartRoutine(RegenerationRoutine());
}

void CarNitroModule::Stop()
{
    StopRoutine(_regenerationHandle);
    _regenerationHandle = {};
}

void CarNitroModule::StartNitro()
{
    if (_boosting)
    {
        OnNitroActivationFailed.Raise(Error::CurrentlyUsed);
        return;
    }
    const float fuel = BoostFuel();
    // With a consumption of 20 and a duration of 2 the cost is 40: a tank at 39.96 starts a boost,
    // one at 39.9 is refused. The missing 0.04 leaves no debt, since Trait stops at 0.
    if (_fuel.Value() > fuel - BoostFuelTolerance)
        BeginBoost(_nitroDuration, fuel);
    else
        OnNitroActivationFailed.Raise(Error::Fuel);
}

void CarNitroModule::ClaimNitro()
{
    // The pour takes the multiplier as it was before this claim. At multiplier 1 and progress 0.9
    // it brings the default 10 fuel; the step below then makes progress 1.1, which turns into
    // multiplier 2 and progress 0.1.
    AddFuel(_nitroPerBottle * static_cast<float>(_fillMultiplier), AddFuelDuration);
    SetFillMultiplierProgress(_fillMultiplierProgress + _fillProgressPerClaim);
    // Read after the progress step: a claim that raises the multiplier reports the new amount.
    OnNitroClaimed.Raise(_nitroPerBottle * static_cast<float>(_fillMultiplier));
    RestartDecay();
}

// The decay routine keeps running, but with the deadline stopped and the drain off it does nothing
// until the next claim. The event comes even if the multiplier was already 1.
void CarNitroModule::ResetNitroMultiplier()
{
    _decayQuietTime.Stop();
    _decayDraining = false;
    _fillMultiplier = 1;
    _fillMultiplierProgress = 0.0f;
    OnNitroMultiplierReseted.Raise();
}

void CarNitroModule::SetFillMultiplierProgress(float progress)
{
    // One call moves the multiplier by one step at most. At multiplier 3 a progress of -0.25 gives
    // multiplier 2 and progress 0.75; at multiplier 1 the last branch holds progress at 0. At the
    // ceiling progress stays at 1, so no surplus is saved up.
    if (progress < 0.0f && _fillMultiplier >= 2)
    {
        --_fillMultiplier;
        _fillMultiplierProgress = progress + 1.0f;
    }
    else if (progress > 1.0f)
    {
        if (_maxFillMultiplier > static_cast<float>(_fillMultiplier))
        {
            ++_fillMultiplier;
            _fillMultiplierProgress = progress - 1.0f;
        }
        else
            _fillMultiplierProgress = 1.0f;
    }
    else
        _fillMultiplierProgress = std::max(progress, 0.0f);
}

void CarNitroModule::SetNitroCameraShake(float amount, Runtime::AnimationCurve attenuation)
{
    _nitroCameraShakeAmount = amount;
    _nitroCameraShakeAtenuation = std::move(attenuation);
}

void CarNitroModule::OnDrivingPointsValueChanged(float, float delta)
{
    DrivingPointsModule* points = _drivingPointsModule.Get();
    if (delta <= 0.0f || !points)
        return;
    // At multiplier 1.5, 10 new points with 2 fuel per point bring 30 fuel.
    AddFuel(points->Multiplier() * delta * _fuelPerDrivingPoint, AddFuelDuration);
}

void CarNitroModule::OnCollided(const Runtime::Collision& collision)
{
    if (collision.impulse.Magnitude() >= HardCollisionImpulse)
        ResetNitroMultiplier();
}

void CarNitroModule::BeginBoost(float duration, float fuel)
{
    // Set before the event, so that a listener sees the boost as active and a StartNitro from it
    // is refused.
    _boosting = true;
    _boost = Boost{Now(), duration, fuel, fuel, Runtime::Time::FrameCount()};
    OnNitroActivated.Raise();
    if (CameraShake* shake = CameraShake::Instance())
    {
        // No template curve: the shaker's own fade.
        const Runtime::AnimationCurve* attenuation =
            _nitroCameraShakeAtenuation.Length() > 0 ? &_nitroCameraShakeAtenuation : nullptr;
        shake->Shake(_nitroCameraShakeAmount, duration + BoostShakeExtraTime, attenuation);
    }
    if (!IsRoutineRunning(_boostHandle))
        _boostHandle = StartRoutine(BoostRoutine());
    // The first pass runs now, so fuel and acceleration change in the frame of the request.
    BoostPass();
}

void CarNitroModule::BoostPass()
{
    _currentAcceleration = AccelerationForce;
    // A cost of 40 over 2 s takes 0.4 in a frame of 0.02 s. The cap at Remaining keeps long frames
    // from spending more than the cost.
    const float step = std::min(_boost.Remaining, _boost.Fuel / _boost.Duration * Runtime::Time::DeltaTime());
    _fuel.SetValue(_fuel.Value() - step);
    _boost.Remaining -= step;
    if (Now() - _boost.Start >= static_cast<double>(_boost.Duration))
    {
        // Whatever the frame shares have left unpaid is taken here, so that a boost that runs to
        // its end asks for its whole Fuel.
        _fuel.SetValue(_fuel.Value() - _boost.Remaining);
        _boosting = false;
        _currentAcceleration = 0.0f;
    }
}

Runtime::Routine CarNitroModule::BoostRoutine()
{
    // A boost ends with its routine, should the routine die first (its object switched off).
    struct EndBoostWithRoutine
    {
        CarNitroModule& Module;
        ~EndBoostWithRoutine()
        {
            Module._boosting = false;
            Module._currentAcceleration = 0.0f;
        }
    };
    EndBoostWithRoutine guard{*this};
    for (;;)
    {
        Runtime::NextFrame nextFrame;
        co_await nextFrame;
        if (_boosting && Runtime::Time::FrameCount() > _boost.Frame)
            BoostPass();
    }
}

Runtime::Routine CarNitroModule::RegenerationRoutine()
{
    for (;;)
    {
        if (_raceIsStarted && !_boosting)
            _fuel.SetValue(_fuel.Value() + _fuelRegeneration * Runtime::Time::DeltaTime());
        Runtime::NextFrame nextFrame;
        co_await nextFrame;
    }
}

void CarNitroModule::AddFuel(float amount, float duration)
{
    // The first share goes in now, as the pour's first pass.
    const float rate = amount / duration;
    _fuel.SetValue(_fuel.Value() + rate * Runtime::Time::DeltaTime());
    _pours.push_back(FuelPour{rate, duration, Now(), Runtime::Time::FrameCount(), false});
    if (!IsRoutineRunning(_pourHandle))
        _pourHandle = StartRoutine(PourRoutine());
}

Runtime::Routine CarNitroModule::PourRoutine()
{
    for (;;)
    {
        Runtime::NextFrame nextFrame;
        co_await nextFrame;
        // By index: a fuel listener may start a pour meanwhile. A pour begun this frame has had its
        // share.
        for (size_t i = 0; i < _pours.size(); ++i)
        {
            if (_pours[i].Frame == Runtime::Time::FrameCount())
                continue;
            _fuel.SetValue(_fuel.Value() + _pours[i].Rate * Runtime::Time::DeltaTime());
            _pours[i].Done = Now() - _pours[i].Start > static_cast<double>(_pours[i].Duration);
        }
        // Finished pours go only after the loop, so the indices hold while it runs; a pour added
        // by a listener goes to the end.
        std::erase_if(_pours, [](const FuelPour& pour) { return pour.Done; });
    }
}

// Each claim puts the quiet time, 2 s by default, back to its start and halts a drain already
// under way.
void CarNitroModule::RestartDecay()
{
    _decayQuietTime.Start(_loseFillProgressDelay);
    _decayDraining = false;
    if (!IsRoutineRunning(_decayHandle))
        _decayHandle = StartRoutine(DecayRoutine());
}

Runtime::Routine CarNitroModule::DecayRoutine()
{
    for (;;)
    {
        Runtime::NextFrame nextFrame;
        co_await nextFrame;
        if (_decayQuietTime.IsDue())
        {
            _decayQuietTime.Stop();
            _decayDraining = true;
        }
        // The rate is negative: at -0.5 a full progress of 1 is gone in 2 s, and below 0 the
        // multiplier steps down.
        if (_decayDraining)
            SetFillMultiplierProgress(_fillMultiplierProgress +
                                      _fillProgressPerSec * Runtime::Time::DeltaTime());
    }
}
