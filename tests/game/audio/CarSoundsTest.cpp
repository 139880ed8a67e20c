/*
 * Checks the car's engine, collision and nitro sounds, which share one audio source on one car.
 * The tests set the speed directly and raise the nitro and collision events by hand, then run
 * frames so that the sounds can react. Results are read from the source's pitch and volume, or
 * from the captured level for one-shot sounds.
 */
#include "game/audio/CarCollisionSound.h"
#include "game/audio/CarEngineSound.h"
#include "game/audio/NitroOneshotSounds.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/Collision.h"
#include "tests/game/audio/AudioSceneFixture.h"

namespace
{
// The top speed reported is the current speed, so a ratio of the two would not vary. The expected
// pitches therefore rest on the engine sound's own 30 m/s.
class FixedSpeed : public Runtime::Component, public ISpeedometer
{
public:
    float CurrentSpeed() const override { return speed; }
    float MaxSpeed() const override { return speed; }
    float speed = 0.0f;
};

class CarSounds : public AudioSceneFixture
{
protected:
    CarSounds()
    {
        car = &Runtime::CreateGameObject("Car");
        speedometer = &car->AddComponent<FixedSpeed>();
        nitro = &car->AddComponent<CarNitroModule>();
        collisions = &car->AddComponent<CarCollisionModule>();
        source = &car->AddComponent<Runtime::AudioSource>();
    }
    Runtime::GameObject* car = nullptr;
    FixedSpeed* speedometer = nullptr;
    CarNitroModule* nitro = nullptr;
    CarCollisionModule* collisions = nullptr;
    Runtime::AudioSource* source = nullptr;
};

// Volume against speed ratio: the ratio itself, well past 1.
const Runtime::AnimationCurve Identity{{0.0f, 0.0f, 1.0f, 1.0f}, {4.0f, 4.0f, 1.0f, 1.0f}};
} // namespace

TEST_F(CarSounds, EnginePitchAndVolumeFollowSpeed)
{
    CarEngineSound& engineSound = car->AddComponent<CarEngineSound>();
    source->SetClip(Constant(0.1f, 2.0f));
    // Half volume before and after a boost, full during it.
    engineSound.SetUp(
        *speedometer, *nitro, *source,
        {Identity, Runtime::AnimationCurve{{0.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}}});
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    struct Case
    {
        float speed, pitch, volume;
    };
    // With the defaults (30 m/s, pitch 0.75 ... 2.5): 45 m/s gives the top pitch and the curve at 1.5.
    for (const Case c : {Case{0.0f, 0.75f, 0.0f}, Case{15.0f, 1.625f, 0.25f}, Case{30.0f, 2.5f, 0.5f},
                         Case{45.0f, 2.5f, 0.75f}, Case{-6.0f, 0.75f, -0.1f}})
    {
        speedometer->speed = c.speed;
        // The new speed shows in the source only after a frame has run.
        Frames(1);
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch) << c.speed;
        // At 15 m/s the ratio 0.5 times the half volume gives 0.25. At -6 m/s the product is -0.1,
        // and the volume is expected to stop at zero.
        EXPECT_NEAR(source->Volume(), std::max(0.0f, c.volume), 1e-5f) << c.speed;
    }
}

TEST_F(CarSounds, NitroProgressRunsTwoSecondsFromEachBoostAndStays)
{
    CarEngineSound& engineSound = car->AddComponent<CarEngineSound>();
    source->SetClip(Constant(0.1f, 2.0f));
    // At 30 m/s the speed curve gives 1, so the volume equals the nitro progress.
    engineSound.SetUp(*speedometer, *nitro, *source, {Identity, Identity});
    speedometer->speed = 30.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(engineSound.NitroNormalizedElapsedTime(), 0.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    nitro->OnNitroActivated.Raise();
    Frames(64);
    // 64 frames are one of the two seconds.
    EXPECT_FLOAT_EQ(engineSound.NitroNormalizedElapsedTime(), 0.5f);
    // Update runs before routines: the volume uses the progress of the frame before.
    EXPECT_FLOAT_EQ(source->Volume(), 63.0f / 128.0f);
    Frames(64);
    EXPECT_FLOAT_EQ(engineSound.NitroNormalizedElapsedTime(), 1.0f);
    Frames(64);
    EXPECT_FLOAT_EQ(engineSound.NitroNormalizedElapsedTime(), 1.0f);
    // A new boost starts over.
    nitro->OnNitroActivated.Raise();
    Frames(16);
    // 16 of 128 frames: progress restarted from zero and did not go on from 1.
    EXPECT_FLOAT_EQ(engineSound.NitroNormalizedElapsedTime(), 0.125f);
}

TEST_F(CarSounds, CollisionsPlayAtMostOncePerIntervalAtAVolumeFromTheImpulse)
{
    CarCollisionSound& hits = car->AddComponent<CarCollisionSound>();
    hits.SetUp(*collisions, *source, Constant(0.5f, 0.2f));
    hits.SetRange(0.2f, 1.0f, 0.5f);
    Frames(1);
    Runtime::Collision middle;
    // The length is the root of 9000² + 12000².
    middle.impulse = Runtime::Vector3(0.0f, 9000.0f, 12000.0f); // 15000 N·s
    collisions->OnCollided.Raise(middle);
    Frames(1);
    // The impulse lands midway between the volumes 0.2 and 1: 0.2 + 0.5 × 0.8 = 0.6.
    EXPECT_NEAR(Level(), 0.5f * 0.6f, 1e-4f);

    // 0.3 s later: still one sound.
    Frames(19 - 1);
    Runtime::Collision hard;
    hard.impulse = Runtime::Vector3(0.0f, 0.0f, 90000.0f);
    collisions->OnCollided.Raise(hard);
    Frames(1);
    // The first clip lasts 0.2 s and is over by now, so silence shows that the second hit was
    // dropped.
    EXPECT_NEAR(Level(), 0.0f, 1e-4f);
    // Past the interval: the hard hit plays at the top volume.
    Frames(13);
    // This is 33 frames, about 0.52 s, after the first hit but only 14 after the dropped one, so a
    // dropped hit must not restart the interval.
    collisions->OnCollided.Raise(hard);
    Frames(1);
    EXPECT_NEAR(Level(), 0.5f, 1e-4f);
}

TEST_F(CarSounds, NitroOneShotsPlayOnClaimAndBoost)
{
    car->AddComponent<ClaimNitroOneshotSound>().SetUp(*nitro, *source, Constant(0.5f, 0.1f), 0.4f);
    car->AddComponent<UseNitroOneshotSound>().SetUp(*nitro, *source, Constant(0.3f, 0.1f));
    Frames(1);
    nitro->OnNitroClaimed.Raise(2.5f);
    Frames(1);
    // The claim sound plays at its given volume: 0.5 × 0.4.
    EXPECT_NEAR(Level(), 0.2f, 1e-4f);
    // Outlasts the 0.1 s claim clip, so the next level is the boost sound alone.
    Frames(10);
    nitro->OnNitroActivated.Raise();
    Frames(1);
    EXPECT_NEAR(Level(), 0.3f, 1e-4f);
}
