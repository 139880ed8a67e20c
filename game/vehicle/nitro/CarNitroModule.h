#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/IAccelerationSource.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/GameTimeDeadline.h"
#include "game/vehicle/nitro/Trait.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/math/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <vector>

class Race;

// The car's boost. "Boost" spends a fixed amount of fuel over a fixed time and adds a constant forward
// acceleration meanwhile (summed by the car controller). The tank refills slowly while the race runs,
// from bottles (scaled by a fill multiplier that grows with quick pickups, decays when none come and
// drops back to 1 on a hard hit) and from driving points as they are scored.
class CarNitroModule : public BaseModule, public IAccelerationSource
{
public:
    // Why a boost was refused.
    enum class Error
    {
        Fuel = 0,          // not enough fuel
        CurrentlyUsed = 1, // a boost is already running
    };

    ~CarNitroModule() override;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

    void Initialize() override;
    void Deinitialize() override;
    void Play() override;
    void Stop() override;

    // The reaction to "Boost".
    void StartNitro();
    // A bottle collected on the track.
    void ClaimNitro();
    void ResetNitroMultiplier();

    // Hits at or above this impulse (N·s) reset the fill multiplier.
    static constexpr float HardCollisionImpulse = 5000.0f;

    float CurrentAcceleration() const override { return _currentAcceleration; }
    bool IsNitroActivated() const { return _boosting; }

    // The gauge: what the race display shows (Progress) and what the boost draws on.
    Trait& Fuel() { return _fuel; }
    const Trait& Fuel() const { return _fuel; }
    // Fuel one boost costs.
    float BoostFuel() const { return _fuelConsumption * _nitroDuration; }
    int FillMultiplier() const { return _fillMultiplier; }
    float FillMultiplierProgress() const { return _fillMultiplierProgress; }
    // Below 0 steps the multiplier down (keeping the remainder), above 1 steps it up until the ceiling.
    void SetFillMultiplierProgress(float progress);

    float FuelConsumption() const { return _fuelConsumption; }
    void SetFuelConsumption(float value) { _fuelConsumption = value; }
    float FuelRegeneration() const { return _fuelRegeneration; }
    void SetFuelRegeneration(float value) { _fuelRegeneration = value; }
    float NitroPerBottle() const { return _nitroPerBottle; }
    void SetNitroPerBottle(float value) { _nitroPerBottle = value; }
    float FuelPerDrivingPoint() const { return _fuelPerDrivingPoint; }
    void SetFuelPerDrivingPoint(float value) { _fuelPerDrivingPoint = value; }
    float NitroDuration() const { return _nitroDuration; }
    void SetNitroDuration(float value) { _nitroDuration = value; }

    // Template values of the boost's camera shake.
    void SetNitroCameraShake(float amount, Runtime::AnimationCurve attenuation);

    // The scene's running race, injected.
    std::shared_ptr<::Race> Race;

    Runtime::Event<> OnNitroActivated;
    Runtime::Event<float> OnNitroClaimed;
    // "Reseted" is the design's spelling; keep it.
    Runtime::Event<> OnNitroMultiplierReseted;
    Runtime::Event<Error> OnNitroActivationFailed;

    // m/s² while boosting.
    float AccelerationForce = 0.0f;

private:
    void BeginBoost(float duration, float fuel);
    // One frame of the boost; ends it once its time is up.
    void BoostPass();
    Runtime::Routine BoostRoutine();
    Runtime::Routine RegenerationRoutine();
    // Pours `amount` of fuel in over `duration`: a share at once, the rest frame by frame.
    void AddFuel(float amount, float duration);
    Runtime::Routine PourRoutine();
    Runtime::Routine DecayRoutine();
    void RestartDecay();
    void OnDrivingPointsValueChanged(float current, float delta);
    void OnCollided(const Runtime::Collision& collision);

    // "Atenuation" is the design's spelling; keep it.
    Runtime::AnimationCurve _nitroCameraShakeAtenuation;
    float _nitroCameraShakeAmount = 0.35f;
    Trait _fuel;
    float _fuelConsumption = 0.0f;
    float _fuelRegeneration = 0.0f;
    float _fuelPerDrivingPoint = 0.0f;
    int _fillMultiplier = 1;
    float _fillMultiplierProgress = 0.0f;
    float _currentAcceleration = 0.0f;
    Runtime::RoutineHandle _boostHandle;
    Runtime::RoutineHandle _decayHandle;
    // The quiet time before the decay drains every frame; stopped by a reset.
    GameTimeDeadline _decayQuietTime;
    bool _decayDraining = false;
    float _nitroDuration = 0.0f;
    Runtime::RoutineHandle _regenerationHandle;
    Runtime::Ref<InputModule> _inputModule;
    Runtime::Ref<DrivingPointsModule> _drivingPointsModule;
    float _nitroPerBottle = 10.0f;
    float _fillProgressPerClaim = 0.2f;
    float _fillProgressPerSec = -0.5f;
    float _maxFillMultiplier = 4.0f;
    float _loseFillProgressDelay = 2.0f;
    Runtime::Ref<CarCollisionModule> _collisionModule;
    bool _raceIsStarted = false;
    // The running boost. One routine serves every boost of the race, so a boost allocates nothing.
    struct Boost
    {
        double Start = 0.0;
        float Duration = 0.0f;
        float Fuel = 0.0f;      // what the whole boost costs
        float Remaining = 0.0f; // of Fuel, still to spend
        int64_t Frame = 0;      // of its first pass
    };
    bool _boosting = false;
    Boost _boost;

    // Every running pour, served by one routine so that a pickup allocates nothing.
    struct FuelPour
    {
        float Rate = 0.0f; // fuel per second
        float Duration = 0.0f;
        double Start = 0.0;
        int64_t Frame = 0; // of the first share
        bool Done = false;
    };
    std::vector<FuelPour> _pours;
    Runtime::RoutineHandle _pourHandle;

    Runtime::ScopedSubscription _raceStarted;
    Runtime::ScopedSubscription _raceFinished;
    Runtime::ScopedSubscription _nitroTriggered;
    Runtime::ScopedSubscription _pointsValueChanged;
    Runtime::ScopedSubscription _pointsCompleted;
    Runtime::ScopedSubscription _collided;
};
