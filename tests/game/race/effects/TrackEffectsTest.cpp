/*
 * Checks the visual effects of a race track headlessly, by building game objects in code, stepping
 * an engine by a fixed frame time and reading back materials, transforms, animator floats or
 * particles. Pure calculations such as picking an index or a scale are called directly with tables
 * of values, while behaviour over time is checked after a counted number of steps. The confetti
 * tests share a fixture that wires a car, a checkpoint manager and a trigger together through
 * process-wide services, which it puts back when it is destroyed. Frame counts in the tests depend
 * on the frame time of the shared engine helper.
 */
#include "game/core/architecture/IOCContainer.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/effects/AntenaAnimation.h"
#include "game/race/effects/Billboard.h"
#include "game/race/effects/ConfettiTrigger.h"
#include "game/race/effects/FakeLight.h"
#include "game/race/effects/MaterialTextureUVOffset.h"
#include "game/race/effects/OnTriggerEnterDelegator.h"
#include "game/race/effects/ParticleSystemAttractToPlayer.h"
#include "game/race/effects/RandomValueGenerator.h"
#include "game/race/effects/Rotator.h"
#include "game/race/effects/SetMaterialColor.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/math/Random.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/platform/IHapticDevice.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Texture2D.h"

#include "tests/support/RecordingVibrator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using Runtime::Vector3;

namespace
{
// A frame lasts 0.02 s, so 50 steps make one second. The step counts and tolerances below are
// worked out from this value and have to change with it.
Runtime::Engine HeadlessEngine()
{
    return Runtime::Engine(Runtime::EngineOptions{.headless = true, .frameTime = 0.02});
}

// Makes a new material on every call, so two panels built with this helper do not start from a
// common one.
Runtime::MeshRenderer& PanelRenderer(Runtime::GameObject& go)
{
    return go.AddComponent<Runtime::MeshRenderer>(std::make_shared<Runtime::Material>("Unlit"));
}
} // namespace

// An index of -1 stands for no picture: it is the answer when the count is 0 and the current value
// before the first pick. With a single texture the answer is 0 even if 0 is already showing, since
// there is nothing else to change to.
TEST(BillboardTest, NextTextureIsAnotherOneWheneverThereAreTwoOrMore)
{
    Runtime::Random random(3);
    EXPECT_EQ(Billboard::NextIndex(-1, 0, random), -1);
    EXPECT_EQ(Billboard::NextIndex(0, 1, random), 0);
    EXPECT_EQ(Billboard::NextIndex(-1, 1, random), 0);
    for (int count : {2, 3, 5})
    {
        std::vector<int> seen(static_cast<size_t>(count), 0);
        int current = -1;
        for (int i = 0; i < 400; ++i)
        {
            const int next = Billboard::NextIndex(current, count, random);
            ASSERT_GE(next, 0);
            ASSERT_LT(next, count);
            // The first pick follows -1 and has no predecessor, so the check against a repeat
            // starts with the second one.
            if (current >= 0)
            {
                ASSERT_NE(next, current) << "count " << count;
            }
            ++seen[static_cast<size_t>(next)];
            current = next;
        }
        for (int n : seen)
            EXPECT_GT(n, 0) << "every picture comes up, count " << count;
    }
}

TEST(BillboardTest, OneTextureKeepsShowingAndStillFadesOutAndIn)
{
    auto engine = HeadlessEngine();
    auto texture = std::make_shared<Runtime::Texture2D>(2, 2);
    auto& go = Runtime::CreateGameObject("Board");
    auto& renderer = PanelRenderer(go);
    auto& board = go.AddComponent<Billboard>();
    board._renderer = &renderer;
    board._textures = {texture};
    // Equal bounds take the chance out of the showing time. The set times add up to 0.1 + 0.2 +
    // 0.2 = 0.5 s, so the 60 frames (1.2 s) leave room for two full rounds.
    board._showDurationMin = board._showDurationMax = 0.1f;
    board._hideDuration = 0.2f;
    board._showDuration = 0.2f;
    float highest = 0.0f;
    bool faded = false, back = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        engine.Step();
        const float fade = renderer.GetMaterial()->GetFloat("_Fade");
        EXPECT_EQ(renderer.GetMaterial()->MainTexture(), texture);
        highest = std::max(highest, fade);
        // The fade has to land on exactly 1, not just come near it. A 0 counts as the way back
        // only after that, because the material may also read 0 before the first fade.
        faded = faded || fade == 1.0f;
        back = back || (faded && fade == 0.0f);
    }
    EXPECT_EQ(board.Current(), 0);
    EXPECT_TRUE(faded) << "highest fade " << highest;
    EXPECT_TRUE(back);
}

TEST(FakeLightTest, ScaleByAngleBetweenFlareAndCamera)
{
    struct Case
    {
        float degrees;
        float scale;
    };
    // The cases fit a scale that stays 0 up to 135° and then rises linearly to 1 at 180°: 157.5°
    // gives (157.5 - 135) / 45 = 0.5.
    for (const Case c : {Case{0, 0}, Case{90, 0}, Case{135, 0}, Case{157.5f, 0.5f}, Case{180, 1}})
        EXPECT_NEAR(FakeLight::ScaleForAngle(c.degrees), c.scale, 1e-5f) << c.degrees;
    // Facing each other: full size; a zero-length axis counts as 0°.
    EXPECT_NEAR(FakeLight::ScaleFor(Vector3::Forward(), Vector3::Back()), 1.0f, 1e-5f);
    EXPECT_EQ(FakeLight::ScaleFor(Vector3::Zero(), Vector3::Back()), 0.0f);
    EXPECT_EQ(FakeLight::ScaleFor(Vector3::Forward(), Vector3::Zero()), 0.0f);
}

// The size goes on the flare itself and the roll on its child, so the test reads the two
// transforms separately. The component gets no camera reference here; the camera is found through
// its tag.
TEST(FakeLightTest, FollowsTheMainCameraAndRollsItsChild)
{
    auto engine = HeadlessEngine();
    auto& cameraObject = Runtime::CreateGameObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Runtime::Camera>();
    // The camera looks down +Z, the flare back at it and a little to the side.
    auto& flareObject = Runtime::CreateGameObject("Flare");
    flareObject.GetTransform().SetRotation(Runtime::Quaternion::Euler(0, 170, 0));
    auto& glow = Runtime::CreateGameObject("Glow");
    glow.GetTransform().SetParent(&flareObject.GetTransform(), false);
    glow.GetTransform().SetLocalEulerAngles(Vector3(10, 0, 0));
    auto& glowRenderer = PanelRenderer(glow);
    flareObject.AddComponent<FakeLight>();
    engine.Step();
    // The camera has no rotation and the flare is yawed by 170°, so their forward axes are 170°
    // apart and the scale is (170 - 135) / 45, about 0.78.
    const float expected = FakeLight::ScaleForAngle(170.0f);
    EXPECT_NEAR(flareObject.GetTransform().LocalScale().x, expected, 1e-3f);
    const Vector3 euler = glow.GetTransform().LocalEulerAngles();
    // The child's own tilt of 10° must survive, as the roll may change z alone.
    EXPECT_NEAR(euler.x, 10.0f, 1e-2f);
    // Compared as an angle difference, because the same roll can read back as -170 or as 190.
    EXPECT_NEAR(Runtime::Mathf::DeltaAngle(
                    euler.z, FakeLight::RollFor(flareObject.GetTransform().Forward(), Vector3::Forward())),
                0.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(FakeLight::RollFor(flareObject.GetTransform().Forward(), Vector3::Forward())),
                170.0f, 1e-2f);
    EXPECT_TRUE(glowRenderer.Enabled());
    // Turned away: no size, and nothing drawn.
    flareObject.GetTransform().SetRotation(Runtime::Quaternion::Euler(0, 20, 0));
    // At 20° the angle is far below 135°, so the scale drops to 0 and the child's renderer is
    // switched off as well.
    engine.Step();
    EXPECT_EQ(flareObject.GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(glowRenderer.Enabled());
}

namespace
{

// Builds a car, a checkpoint manager set to three laps and a gantry whose trigger child reports to
// the confetti component. The raw pointers refer to components owned by their game objects. Tests
// enter the trigger by calling the delegator directly, so no physics contact is needed.
struct ConfettiFixture
{
    Runtime::Engine engine = HeadlessEngine();
    std::shared_ptr<IOCContainer> global = std::make_shared<IOCContainer>();
    std::shared_ptr<RecordingVibrator> vibrator = std::make_shared<RecordingVibrator>();
    CheckPointsManager* manager = nullptr;
    ConfettiTrigger* confetti = nullptr;
    std::vector<Runtime::ParticleSystem*> emitters;
    Runtime::BoxCollider* car = nullptr;
    Runtime::BoxCollider* other = nullptr;
    OnTriggerEnterDelegator* delegator = nullptr;
    // The subscribed lambda captures this fixture. Members are destroyed in reverse order, so the
    // subscription goes before the engine and the objects it was made on.
    Runtime::ScopedSubscription wiring;
    bool wasEnabled = false;

    ConfettiFixture()
    {
        auto& level = Runtime::CreateGameObject("Level");
        manager = &level.AddComponent<CheckPointsManager>();
        manager->lapCount = 3;
        manager->Initialize();
        auto& carObject = Runtime::CreateGameObject("Car");
        carObject.SetTag("Player");
        auto& modules = carObject.AddComponent<ModulesController>();
        auto& checkpoints = carObject.AddComponent<CarCheckpointsModule>();
        car = &carObject.AddComponent<Runtime::BoxCollider>();
        // Two containers play different parts: this one hands the manager to the car's modules,
        // while the global one publishes the car's checkpoint module, which is where the confetti
        // looks for it.
        auto own = std::make_shared<IOCContainer>();
        own->Set(*manager);
        modules.Initialize(own);
        global->Set(checkpoints);
        IOCContainer::SetGlobal(global);
        other = &Runtime::CreateGameObject("Ghost").AddComponent<Runtime::BoxCollider>();

        auto& gantry = Runtime::CreateGameObject("Gantry");
        confetti = &gantry.AddComponent<ConfettiTrigger>();
        confetti->_delay = 0.1f;
        Runtime::Haptics::SetDevice(vibrator);
        // The haptics switch is process-wide, so its old value is kept for the destructor. It is
        // forced on here, as the tests count the recorded pulses.
        wasEnabled = Runtime::Haptics::Enabled();
        Runtime::Haptics::SetEnabled(true);
        confetti->_hapticFeedbac =
            &gantry.AddComponent<HapticFeedback>(HapticFeedback::FeedbackType::Success);
        for (int i = 0; i < 3; ++i)
        {
            auto& emitter = Runtime::CreateGameObject("Emitter").AddComponent<Runtime::ParticleSystem>();
            // The emitters must be silent before the first trigger. Without looping and with a
            // duration of 0.05 s a burst ends by itself, which lets Playing() fall back to 0
            // between entries.
            emitter.Stop(true);
            emitter.looping = false;
            emitter.duration = 0.05f;
            emitters.push_back(&emitter);
            confetti->_particles.emplace_back(&emitter);
        }
        auto& trigger = Runtime::CreateGameObject("Trigger");
        trigger.GetTransform().SetParent(&gantry.GetTransform(), false);
        delegator = &trigger.AddComponent<OnTriggerEnterDelegator>();
        wiring = delegator->_onTriggerEnter.SubscribeScoped([this](Runtime::Collider& c)
                                                            { confetti->OnChildTriggerEnter(c); });
    }
    // Undoes the process-wide settings, so that later tests in the same run do not meet this
    // fixture's vibrator or container.
    ~ConfettiFixture()
    {
        Runtime::Haptics::SetDevice(nullptr);
        Runtime::Haptics::SetEnabled(wasEnabled);
        IOCContainer::SetGlobal(nullptr);
    }

    int Playing() const
    {
        int n = 0;
        for (const auto* e : emitters)
            n += e->IsPlaying() ? 1 : 0;
        return n;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
};
} // namespace

// Laps are counted from 0, so with a lap count of 3 the final lap is lap 2. The colliders are
// passed in by hand: the car carries the player tag and the module, the ghost neither.
TEST(ConfettiTriggerTest, FiresOnlyForThePlayerOnTheFinalLapAndAgainOnEveryEntry)
{
    ConfettiFixture f;
    // One step lets the components start before the first entry.
    f.engine.Step();
    f.delegator->OnTriggerEnter(*f.car); // lap 1 of 3
    f.manager->lap = 1;
    f.delegator->OnTriggerEnter(*f.car); // lap 2
    f.Steps(20);
    EXPECT_EQ(f.Playing(), 0);
    // The recorder keeps what was played, so an empty list covers the whole 0.4 s and not just the
    // last frame.
    EXPECT_TRUE(f.vibrator->Played.empty());

    f.manager->lap = 2; // the final lap
    f.delegator->OnTriggerEnter(*f.other);
    f.Steps(20);
    EXPECT_EQ(f.Playing(), 0) << "only the player's car fires it";

    for (int entry = 0; entry < 2; ++entry)
    {
        f.delegator->OnTriggerEnter(*f.car);
        EXPECT_EQ(f.Playing(), 1) << "the first emitter at once";
        EXPECT_TRUE(f.emitters[0]->IsPlaying());
        // The emitters start 0.1 s apart. At 0.12 s the second has begun and is still inside its
        // 0.05 s burst, while the third is not due until about 0.2 s. A different delay or
        // duration needs a different step count here.
        f.Steps(6); // 0.12 s
        EXPECT_TRUE(f.emitters[1]->IsPlaying());
        EXPECT_FALSE(f.emitters[2]->IsPlaying()) << "waits its delay";
        // Brings the time since the entry to 0.52 s, well past the end of the third burst at about
        // 0.25 s.
        f.Steps(20);
        EXPECT_EQ(f.Playing(), 0) << "short bursts end";
        // One pulse belongs to an entry, not to an emitter: the count is 1 after the first entry
        // and 2 after the second.
        EXPECT_EQ(f.vibrator->Played.size(), static_cast<size_t>(entry + 1));
    }
    EXPECT_EQ(f.vibrator->Played[0], Runtime::HapticKind::Success);
}

// A lookup that fails must neither crash nor be remembered, because the module may be registered
// after the track is already running.
TEST(ConfettiTriggerTest, WithoutTheCarsModuleNothingPlays)
{
    ConfettiFixture f;
    // Replaces the registered container with an empty one. The fixture still holds the old one, so
    // it can be put back below.
    IOCContainer::SetGlobal(std::make_shared<IOCContainer>());
    f.engine.Step();
    f.manager->lap = 2;
    f.delegator->OnTriggerEnter(*f.car);
    f.Steps(3);
    EXPECT_EQ(f.Playing(), 0);
    // Registered later (the car comes after the track): found on the next entry.
    IOCContainer::SetGlobal(f.global);
    f.delegator->OnTriggerEnter(*f.car);
    EXPECT_EQ(f.Playing(), 1);
}

// The step k says that every k-th particle is moved, so a higher multiplier gives a smaller k and
// a denser pull. The limits are exclusive: 4.01 gives 1 but exactly 4 gives 2, and 1 or less gives
// 10.
TEST(ParticleSystemAttractToPlayerTest, StepByMultiplier)
{
    struct Case
    {
        float multiplier;
        int k;
    };
    for (const Case c : {Case{5, 1}, Case{4.01f, 1}, Case{4, 2}, Case{3.5f, 2}, Case{3, 3}, Case{2.5f, 3},
                         Case{2, 5}, Case{1.5f, 5}, Case{1, 10}, Case{0, 10}})
        EXPECT_EQ(ParticleSystemAttractToPlayer::StepFor(c.multiplier), c.k) << c.multiplier;
    // The cast picks the overload that takes the module. With no module the result is 10, the same
    // as for the lowest multiplier.
    EXPECT_EQ(ParticleSystemAttractToPlayer::StepFor(static_cast<const DrivingPointsModule*>(nullptr)), 10);
}

// Attract takes the target, the step k and the distance to move, and returns how many particles it
// moved. The engine is never stepped here, so the positions change through these calls alone.
TEST(ParticleSystemAttractToPlayerTest, MovesEveryKthParticleWithinTenUnitsAndGrowsItsBufferOnlyWhenNeeded)
{
    auto engine = HeadlessEngine();
    auto& go = Runtime::CreateGameObject("Cloud");
    auto& system = go.AddComponent<Runtime::ParticleSystem>();
    system.Stop(true);
    system.SetMaxParticles(64);
    auto& attract = go.AddComponent<ParticleSystemAttractToPlayer>();
    attract._particleSystem = &system;
    EXPECT_EQ(attract.Attract(Vector3::Zero(), 1, 1.0f), 0);
    EXPECT_EQ(attract.BufferSize(), 0u) << "no particles, no buffer";

    // Twenty particles on the x axis at 0.9, 1.9 ... 19.9 units from the target at the origin.
    std::vector<Runtime::Particle> particles(20);
    for (size_t i = 0; i < particles.size(); ++i)
    {
        particles[i].position = Vector3(0.9f + static_cast<float>(i), 0, 0);
        particles[i].remainingLifetime = 5.0f;
    }
    system.SetParticles(particles);
    ASSERT_EQ(system.ParticleCount(), 20);

    // k = 3: particles 0, 3, 6, 9 are within reach (9 is at 9.9); 12 and on are too far.
    EXPECT_EQ(attract.Attract(Vector3::Zero(), 3, 0.5f), 4);
    // The buffer is sized by the system's maximum of 64 and not by the 20 live particles, so it
    // need not grow as more of them appear.
    EXPECT_EQ(attract.BufferSize(), 64u);
    std::span<Runtime::Particle> after = system.Particles();
    for (size_t i = 0; i < after.size(); ++i)
    {
        const float start = 0.9f + static_cast<float>(i);
        // Mirrors the selection rule: particle 3 goes from 3.9 to 3.4, while 4 is skipped and 12
        // is out of reach.
        const bool moved = i % 3 == 0 && i <= 9;
        EXPECT_NEAR(after[i].position.x, moved ? start - 0.5f : start, 1e-4f) << i;
    }
    // Closer than one step: it arrives, no overshoot.
    EXPECT_EQ(attract.Attract(Vector3::Zero(), 1, 5.0f), 10);
    // Ten moved because particles 0 to 9 are within ten units, with 10 at 10.9. Particle 0 stood
    // at 0.4 after the first pass, so a full step of 5 would have carried it past the target.
    EXPECT_EQ(system.Particles()[0].position, Vector3::Zero());
}

TEST(ParticleSystemAttractToPlayerTest, TargetIsAheadAndAboveTheCar)
{
    auto engine = HeadlessEngine();
    auto& attract = Runtime::CreateGameObject("Cloud").AddComponent<ParticleSystemAttractToPlayer>();
    // The expected point is the position plus 3 units along the forward axis and 1.5 up: 10 + 3 =
    // 13 on x.
    EXPECT_EQ(attract.TargetFor(Vector3(10, 0, 0), Vector3::Right()), Vector3(13, 1.5f, 0));
}

TEST(AntenaAnimationTest, BlendIsWeightedClampedAndCentred)
{
    const std::array<float, 3> c{0.1f, 0.01f, 0.001f};
    EXPECT_FLOAT_EQ(AntenaAnimation::Blend(0, 0, 0, c), 0.5f);
    EXPECT_FLOAT_EQ(AntenaAnimation::Blend(2, 10, 100, c), 0.5f + 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(AntenaAnimation::Blend(1000, 0, 0, c), 0.99f * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(AntenaAnimation::Blend(-1000, 0, 0, c), -0.99f * 0.5f + 0.5f);
}

TEST(AntenaAnimationTest, WritesBothFloatsFromTheControlObjectsLocalMotion)
{
    auto engine = HeadlessEngine();
    auto& car = Runtime::CreateGameObject("Car");
    car.GetTransform().SetPosition(Vector3(50, 0, 50));
    // Turned so that its local x runs along world z.
    car.GetTransform().SetRotation(Runtime::Quaternion::Euler(0, -90, 0));
    auto& antenna = car.AddComponent<AntenaAnimation>();
    auto& animator = car.AddComponent<AnimatorParameters>();
    antenna._controlTransform = &car.GetTransform();
    antenna._animator = &animator;
    // With the other two coefficients at 0 the result depends on the velocity term alone, which
    // keeps the expected value simple.
    antenna._backFrontCoeffs = {0.05f, 0.0f, 0.0f};
    antenna._leftRightCoeffs = {0.05f, 0.0f, 0.0f};
    engine.Step();
    // The car stands far from the origin, so this also shows that the first frame does not take
    // its position for a sudden movement.
    EXPECT_FLOAT_EQ(animator.GetFloat(AntenaAnimation::BackFront), 0.5f) << "at rest from the start";
    // 10 m/s along world z: local +x.
    for (int i = 0; i < 5; ++i)
    {
        // 0.2 units in a frame of 0.02 s is the 10 m/s named above; a changed frame time would
        // change the speed.
        car.GetTransform().SetPosition(car.GetTransform().Position() + Vector3(0, 0, 0.2f));
        engine.Step();
    }
    // 10 m/s times 0.05 is 0.5, so the blend is 0.75. The sideways float stays centred because
    // there is no motion along local z.
    EXPECT_NEAR(animator.GetFloat(AntenaAnimation::BackFront), 0.5f + 0.5f * 0.5f, 1e-3f);
    EXPECT_NEAR(animator.GetFloat(AntenaAnimation::LeftRight), 0.5f, 1e-3f);
}

TEST(SetMaterialColorTest, LerpsBetweenItsColoursWithTheValueClamped)
{
    auto engine = HeadlessEngine();
    auto& go = Runtime::CreateGameObject("Lamp");
    auto shared = std::make_shared<Runtime::Material>("Unlit");
    auto& renderer = go.AddComponent<Runtime::MeshRenderer>(shared);
    auto& setter = go.AddComponent<SetMaterialColor>();
    setter._renderer = &renderer;
    setter._propertyName = "_EmissionColor";
    setter._color0 = Runtime::Color(0, 0, 0, 1);
    setter._color1 = Runtime::Color(1, 0.5f, 0, 1);
    struct Case
    {
        float value;
        float red;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{7, 1}})
    {
        setter.SetRandomValue(c.value);
        const Runtime::Color color = renderer.GetMaterial()->GetColor("_EmissionColor");
        EXPECT_FLOAT_EQ(color.r, c.red) << c.value;
        // The second colour has a green of 0.5 against a red of 1, so green is half of red at any
        // value: 0.5 gives a red of 0.5 and a green of 0.25.
        EXPECT_FLOAT_EQ(color.g, c.red * 0.5f) << c.value;
    }
    // Both end colours have an alpha of 1, so an alpha of 0 here shows that none of the writes
    // reached the shared material.
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Runtime::Color(0, 0, 0, 0))
        << "its own copy changes, not the shared material";
}

TEST(RandomValueGeneratorTest, RaisesAtOnceThenEveryIntervalAndARestartReplacesTheRunningOne)
{
    auto engine = HeadlessEngine();
    auto& go = Runtime::CreateGameObject("Flicker");
    auto& generator = go.AddComponent<RandomValueGenerator>();
    // Has to be off before the first step, or the generation could begin by itself and spoil the
    // counts.
    generator.automaticStart = false;
    generator.interval = 0.1f;
    // A constant curve of 2 widens the random range from 0..1 to 0..2, which the bounds below rely
    // on.
    generator.multiplyCurve = Runtime::AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    std::vector<float> values;
    auto subscription = generator.onValueGenerated.SubscribeScoped([&](float v) { values.push_back(v); });
    engine.Step();
    EXPECT_TRUE(values.empty()) << "no automatic start";

    generator.StartGenerate();
    EXPECT_EQ(values.size(), 1u) << "at once";
    for (int i = 0; i < 25; ++i) // 0.5 s
        engine.Step();
    // One value comes at once and up to five follow in 0.5 s at 0.1 s each. Five in total is also
    // accepted, because an interval ends on a frame and may slip by one.
    const size_t once = values.size();
    EXPECT_GE(once, 5u);
    EXPECT_LE(once, 6u);
    for (float v : values)
    {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 2.0f);
    }

    // A restart stops the running generation: still one value per interval, not two.
    generator.StartGenerate();
    generator.StartGenerate();
    EXPECT_EQ(generator.RunningRoutineCount(), 1u);
    // Drops the values raised at once by the two restarts, so only the timed ones are counted. One
    // routine gives about five in 0.5 s; two side by side would give about ten.
    values.clear();
    for (int i = 0; i < 25; ++i)
        engine.Step();
    EXPECT_GE(values.size(), 4u);
    EXPECT_LE(values.size(), 6u);

    generator.StopGenerate();
    values.clear();
    for (int i = 0; i < 10; ++i)
        engine.Step();
    EXPECT_TRUE(values.empty());
}

// The curve is read at time / duration and scales the direction. At 1 s of 4 it gives 0.25, so the
// offset is (0.5, -0.25); at 5 s the 1.25 wraps round to the same 0.25.
TEST(MaterialTextureUVOffsetTest, OffsetIsDirectionTimesTheCurveOfGameTimeOverDuration)
{
    auto engine = HeadlessEngine();
    auto& go = Runtime::CreateGameObject("Conveyor");
    auto& a = PanelRenderer(go);
    auto& b = PanelRenderer(Runtime::CreateGameObject("Conveyor2"));
    auto& scroll = go.AddComponent<MaterialTextureUVOffset>();
    scroll._renderer = {Runtime::Ref<Runtime::Renderer>(&a), Runtime::Ref<Runtime::Renderer>(&b)};
    scroll._direction = Runtime::Vector2(2, -1);
    scroll._duration = 4.0f;
    // The default curve ramps 0..1 and repeats.
    EXPECT_NEAR(scroll.OffsetAt(1.0f).x, 0.5f, 1e-4f);
    EXPECT_NEAR(scroll.OffsetAt(1.0f).y, -0.25f, 1e-4f);
    EXPECT_NEAR(scroll.OffsetAt(5.0f).x, 0.5f, 1e-4f);
    // A duration of 0 cannot be divided by, so the offset has to stay at the start of the curve.
    scroll._duration = 0.0f;
    EXPECT_EQ(scroll.OffsetAt(3.0f).x, 0.0f) << "no duration holds the start";
    scroll._duration = 4.0f;
    for (int i = 0; i < 50; ++i)
        engine.Step();
    // Taken from the engine's own clock after the last step, so it matches the time at which the
    // materials were last written.
    const Runtime::Vector2 expected = scroll.OffsetAt(Runtime::Time::Seconds());
    for (Runtime::MeshRenderer* r : {&a, &b})
    {
        const Runtime::Vector2 offset = r->GetMaterial()->GetTextureOffset("_MainTex");
        EXPECT_NEAR(offset.x, expected.x, 1e-4f);
        EXPECT_NEAR(offset.y, expected.y, 1e-4f);
    }
    // Guards against a comparison of zero with zero, which would pass even if nothing scrolled.
    EXPECT_GT(expected.x, 0.0f);
}

TEST(RotatorTest, SpinsOnItsOwnAndADragTurnsAndTiltsWithinLimits)
{
    auto engine = HeadlessEngine();
    auto& polar = Runtime::CreateGameObject("Polar");
    auto& elevate = Runtime::CreateGameObject("Elevate");
    elevate.GetTransform().SetParent(&polar.GetTransform(), false);
    auto& rotator = polar.AddComponent<Rotator>();
    rotator._polarTransform = &polar.GetTransform();
    rotator._elevateTransform = &elevate.GetTransform();
    rotator._automaticRotationSpeed = 10.0f;
    rotator._manualRotationCoeffX = 0.5f;
    rotator._manualRotationCoeffY = 0.5f;
    rotator._elevationMin = -10.0f;
    rotator._elevationMax = 30.0f;
    for (int i = 0; i < 50; ++i) // one second
        engine.Step();
    EXPECT_NEAR(polar.GetTransform().LocalEulerAngles().y, 10.0f, 0.05f);

    // Stops the automatic spin, so that the drag alone accounts for the change from the 10°
    // reached so far.
    rotator._automaticRotationSpeed = 0.0f;
    rotator.OnPointerDown(Runtime::Vector2(100, 100));
    rotator.OnDrag(Runtime::Vector2(120, 80)); // 20 px right, 20 px down
    // The drag works against both axes: 20 px right at 0.5 takes 10° off the yaw, and 20 px down
    // adds 10° to the pitch.
    EXPECT_NEAR(polar.GetTransform().LocalEulerAngles().y, 0.0f, 0.05f);
    EXPECT_NEAR(elevate.GetTransform().LocalEulerAngles().x, 10.0f, 0.05f);
    struct Case
    {
        float dy;
        float pitch;
    };
    // Dragging on keeps the pitch inside its limits; yaw and roll stay 0.
    for (const Case c : {Case{-200, 30}, Case{400, -10}})
    {
        // From a pitch of 10° the first drag would add 100° and stops at 30; the second would take
        // off 200° and stops at -10.
        rotator.Rotate(Runtime::Vector2(0, c.dy));
        const Vector3 e = elevate.GetTransform().LocalEulerAngles();
        // A pitch of -10° may read back as 350, so the angles are compared by their difference
        // from 0.
        EXPECT_NEAR(Runtime::Mathf::DeltaAngle(0.0f, e.x), c.pitch, 0.05f) << c.dy;
        EXPECT_NEAR(Runtime::Mathf::DeltaAngle(0.0f, e.y), 0.0f, 0.05f);
        EXPECT_NEAR(Runtime::Mathf::DeltaAngle(0.0f, e.z), 0.0f, 0.05f);
    }
}
