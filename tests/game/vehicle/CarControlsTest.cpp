// The force model's edge cases on the template car over a flat static ground.

#include "CarFixture.h"

#include "game/vehicle/CarSpeedModule.h"
#include "game/vehicle/SpeedLimitOnCollisionModule.h"
#include "runtime/core/Time.h"

#include <cmath>

using namespace VehicleTest;

namespace
{

// Fixed steps run since `since` (the fixed clock advances 0.02 s per step).
int StepsSince(float since)
{
    // Rounds because the float clock can fall just short of a whole step: a quotient of 29.999
    // must give 30, where a plain cast would give 29. Frames and steps differ, as 60 frames of
    // 1/60 s cover about 50 steps of 0.02 s.
    return static_cast<int>(
        std::lround((Runtime::Time::FixedTime() - since) / Runtime::Time::FixedDeltaTime()));
}

// The share of forward speed lost per second when the drag curve reads 1. At top speed the loss
// equals Acceleration().
float DragRate(const SimpleCarControls& controls)
{
    return controls.Acceleration() / controls.MaxForwardSpeed();
}

// Forward speed after `steps` fixed steps of a constant acceleration `a` against the drag, from v0.
float Driven(const SimpleCarControls& controls, float v0, float a, int steps)
{
    const float dt = Runtime::Time::FixedDeltaTime();
    const float q = 1.0f - DragRate(controls) * dt;
    const float qn = std::pow(q, static_cast<float>(steps));
    // Each step computes v × q + a × dt, and this is the sum of that series. With a drag rate of
    // 0.5, dt 0.02, v0 0 and a 10, q is 0.99: two steps give 0.2, then 0.2 × 0.99 + 0.2 = 0.398,
    // and the formula gives 0.2 × 0.0199 / 0.01 = 0.398. The drag rate must not be zero, or the
    // division fails.
    return v0 * qn + a * dt * (1.0f - qn) / (1.0f - q);
}

} // namespace

TEST_F(CarFixture, IsFrozenUntilTheRaceStarts)
{
    Ground();
    Car();
    keyboard->Press("w");
    engine.RunFrames(30);
    EXPECT_TRUE(body->IsKinematic());
    // Exact equality is possible because a kinematic body is moved by neither gravity nor thrust.
    EXPECT_EQ(body->GetTransform().Position(), Runtime::Vector3(0.0f, PlayerCarTuning::RestHeight, 0.0f));
    race->Start();
    // Checked before another frame runs, so starting the race has to release the body immediately.
    EXPECT_FALSE(body->IsKinematic());
    engine.RunFrames(30);
    EXPECT_GT(controls->GetForwardVelocity(), 3.0f);
}

TEST_F(CarFixture, ACarWhoseInputIsAlreadyLiveAtItsFirstStepIsNotFrozen)
{
    Ground();
    Car();
    // StartRace() would not do here, as it runs a frame first and the car freezes in that frame.
    race->Start(); // before the car's first physics step
    engine.RunFrames(2);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(CarFixture, WithoutInputOnlyDragActsAlongAndAcrossTheHeading)
{
    Ground();
    Car();
    StartRace();
    // Set after the start, since the body is kinematic until then. The sideways part lets one run
    // show both drags.
    body->SetVelocity({3.0f, 0.0f, 20.0f});
    const float since = Runtime::Time::FixedTime();
    engine.RunFrames(60);
    const int steps = StepsSince(since);
    const float dt = Runtime::Time::FixedDeltaTime();
    const Runtime::Vector3 v = controls->GetLocalVelocity();
    // Each step v += k × curve × v × dt, with k = Acceleration / (MaxSpeed / 3.6) and the forward drag
    // curve 1.
    EXPECT_NEAR(v.z, 20.0f * std::pow(1.0f - DragRate(*controls) * dt, steps), 0.02f);
    EXPECT_LT(std::abs(v.x), 0.01f) << "grip: sideways motion dies much faster";
    EXPECT_LT(v.z, 20.0f);
}

TEST_F(CarFixture, NegativeInputAtAStandstillReversesWithTheBrakeCurve)
{
    Ground();
    Car();
    StartRace();
    keyboard->Press("s");
    engine.RunFrames(1); // the module reads the key in this frame's update, after its physics steps
    // Speed gained in the frame that read the key enters the formula as v0, so the car need not be
    // exactly at rest.
    const float v0 = controls->GetForwardVelocity();
    const float since = Runtime::Time::FixedTime();
    engine.RunFrames(30);
    // Below 25 km/h the brake curve reads 7 m/s², times the brake efficiency of the parameter set.
    const float a = -7.0f * PlayerCarParams().BrakeEfficiency;
    // Holds only while the speed stays below 25 km/h, about 6.9 m/s, where the brake curve is
    // flat. With an efficiency of 1, half a second at 7 m/s² gives less than 3.5 m/s.
    const float expected = Driven(*controls, v0, a, StepsSince(since));
    // The expected speed is negative, so the 1 % tolerance needs its absolute value.
    EXPECT_NEAR(controls->GetForwardVelocity(), expected, 0.01f * std::abs(expected));
    EXPECT_LT(body->GetTransform().Position().z, 0.0f);

    engine.RunFrames(15 * 60);
    EXPECT_LT(Speed() * 3.6f, 50.0f) << "reversing tops out well below driving speeds";
    EXPECT_GT(Speed() * 3.6f, 30.0f);
}

TEST_F(CarFixture, GroundThatIsAnObstacleGivesNoControl)
{
    // "Untagged" is the control case: the same ground and key must drive the car, so the tag alone
    // explains the difference.
    for (const char* tag : {"Untagged", "Obstacle"})
    {
        SCOPED_TRACE(tag);
        // Speed() includes vertical motion, so a falling car would fail the check for no thrust.
        Runtime::Physics::SetGravity(Runtime::Vector3::Zero());
        Runtime::GameObject& ground = Ground();
        ground.SetTag(tag);
        Runtime::GameObject& car = Car();
        StartRace();
        keyboard->Press("w");
        engine.RunFrames(30);
        const bool obstacle = std::string(tag) == "Obstacle";
        EXPECT_FLOAT_EQ(controls->ControlsCoefficient(), obstacle ? 0.0f : 1.0f);
        if (obstacle)
            EXPECT_LT(Speed(), 1e-3f) << "no thrust off the ground";
        else
            EXPECT_GT(Speed(), 3.0f);
        keyboard->Release("w");
        Runtime::Destroy(car);
        Runtime::Destroy(ground);
        // Lets the destroyed car and ground go before the next round builds its own at the same
        // place.
        engine.RunFrames(1);
    }
}

TEST_F(CarFixture, GroundCurveReadsZeroAtTheMinimumDistanceAndOneAtTheMaximum)
{
    Ground();
    Car();
    // Holds the car at the rest height, so the measured ground distance is known exactly and only
    // the limits vary.
    body->SetIsKinematic(true);
    SimpleCarControls::Curves curves;
    curves.ControlsRatioByDistanceFromGround = Runtime::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 0.75f);
    controls->SetCurves(std::move(curves));
    struct Case
    {
        float min, max, expected;
    };
    // Every ground point hits at the rest height.
    const float hit = PlayerCarTuning::RestHeight;
    // The distance is mapped to its place between min and max, and the curve is read there: at min
    // it gives 0.25, halfway 0.5 and practically at max 0.75. In the last case the ground lies
    // beyond max, and the result is 0 rather than a curve value.
    for (const Case& c : {Case{hit, hit + 0.6f, 0.25f}, Case{0.0f, hit + 1e-4f, 0.75f},
                          Case{hit - 0.3f, hit + 0.3f, 0.5f}, Case{0.0f, hit - 0.01f, 0.0f}})
    {
        controls->SetDistanceFromGround(c.min, c.max);
        // Two frames last 0.033 s, longer than one 0.02 s step, so the coefficient is computed
        // with the new limits.
        engine.RunFrames(2);
        EXPECT_NEAR(controls->ControlsCoefficient(), c.expected, 1e-3f) << c.min << " .. " << c.max;
    }
}

TEST_F(CarFixture, ACollisionSpeedLimitRaisesTheDragInProportion)
{
    Runtime::Physics::SetGravity(Runtime::Vector3::Zero());
    Ground();
    // The template car carries the module.
    Car({0.0f, PlayerCarTuning::RestHeight, 0.0f}, Runtime::Quaternion::Identity());
    auto* limit = modules->GetModule<SpeedLimitOnCollisionModule>();
    ASSERT_NE(limit, nullptr);
    StartRace();

    // Returns the logarithm of the speed factor per step. Every call starts from 20 m/s and
    // divides by its own step count, so runs of slightly different length stay comparable.
    auto decay = [&]
    {
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        const float since = Runtime::Time::FixedTime();
        engine.RunFrames(30);
        return std::log(controls->GetForwardVelocity() / 20.0f) / static_cast<float>(StepsSince(since));
    };
    const float free = decay();
    limit->UseSpeedLimit = true;
    // The limit takes the place of the top speed in the drag rate, so half the speed doubles the
    // rate. The ratio of logarithms is then slightly above 2: with a rate of 0.5 it is ln 0.98 /
    // ln 0.99, about 2.01.
    limit->SpeedLimit = PlayerCarParams().MaxSpeed / 2.0f;
    const float limited = decay();
    const float dt = Runtime::Time::FixedDeltaTime();
    EXPECT_NEAR(limited / free,
                std::log(1.0f - 2.0f * DragRate(*controls) * dt) / std::log(1.0f - DragRate(*controls) * dt),
                1e-3f)
        << "twice the drag at half the reference speed";

    limit->UseSpeedLimit = false;
    EXPECT_NEAR(decay(), free, 1e-5f) << "inactive, the limit changes nothing";
}

TEST_F(CarFixture, ASpeedLimitNearZeroStopsTheCarInsteadOfBlowingUp)
{
    Runtime::Physics::SetGravity(Runtime::Vector3::Zero());
    Ground();
    // The template car carries the module.
    Car({0.0f, PlayerCarTuning::RestHeight, 0.0f}, Runtime::Quaternion::Identity());
    StartRace();
    auto* limit = modules->GetModule<SpeedLimitOnCollisionModule>();
    // A hit at a standstill sets 0; at walking pace a few km/h, where one step of the sideways drag
    // would be many times the velocity it acts on.
    for (float speedLimit : {0.0f, 2.0f})
    {
        SCOPED_TRACE(speedLimit);
        limit->UseSpeedLimit = true;
        limit->SpeedLimit = speedLimit;
        body->SetVelocity({2.0f, 0.0f, 10.0f});
        engine.RunFrames(10);
        EXPECT_TRUE(std::isfinite(Speed()));
        EXPECT_LT(std::abs(controls->GetLocalVelocity().x), 1e-3f);
        // The limit is in km/h and Speed() in m/s, so a limit of 2 means about 0.56 m/s and the
        // bound leaves room above it. A limit of 0 must bring the car to rest.
        EXPECT_LT(Speed(), speedLimit > 0.0f ? 2.0f : 1e-3f);
    }
}

TEST_F(CarFixture, SteeringWorksAtAStandstillAndInTheAirUpToTheMaximumSteerSpeed)
{
    // At a height of 30 the ground is out of reach and the coefficient is 0, yet the same steering
    // results are expected.
    for (float height : {PlayerCarTuning::RestHeight, 30.0f})
    {
        SCOPED_TRACE(height);
        Runtime::Physics::SetGravity(Runtime::Vector3::Zero());
        Runtime::GameObject& ground = Ground();
        Runtime::GameObject& car = Car({0.0f, height, 0.0f});
        StartRace();
        keyboard->Press("d");
        engine.RunFrames(60);
        EXPECT_FLOAT_EQ(controls->ControlsCoefficient(), height > 2.0f ? 0.0f : 1.0f);
        // The getters report degrees like the table, although ApplyCarParams() hands the setter
        // radians.
        EXPECT_NEAR(controls->CurrentSteerSpeed(), PlayerCarParams().MaxSteerSpeed, 0.5f);
        EXPECT_NEAR(controls->CurrentMaxSteerSpeed(), PlayerCarParams().MaxSteerSpeed, 1e-3f);
        // Forward().x is the sine of the heading, so this accepts roughly 17 to 163 degrees; a
        // much faster steer speed would turn past that range within the second.
        EXPECT_GT(body->GetTransform().Forward().x, 0.3f) << "a positive steer turns right";
        EXPECT_LT(Speed(), 0.05f) << "turning on the spot";
        keyboard->Release("d");
        engine.RunFrames(60);
        EXPECT_LT(std::abs(controls->CurrentSteerSpeed()), 10.0f) << "the yaw dies down once released";
        Runtime::Destroy(car);
        Runtime::Destroy(ground);
        engine.RunFrames(1);
    }
}

TEST_F(CarFixture, AccelerationSourcesAddThrustOnTheGroundOnly)
{
    for (float height : {PlayerCarTuning::RestHeight, 30.0f})
    {
        SCOPED_TRACE(height);
        Runtime::Physics::SetGravity(Runtime::Vector3::Zero());
        Runtime::GameObject& ground = Ground();
        Runtime::GameObject& car = Car({0.0f, height, 0.0f});
        StartRace();
        // No key is pressed, so this modifier is the only source of thrust. A value of 1 yields
        // the full SpeedBoostAcceleration.
        car.GetComponent<CarSpeedModule>()->AddMulMod("strip", 1.0f);
        const float since = Runtime::Time::FixedTime();
        engine.RunFrames(30);
        if (height > 2.0f)
            EXPECT_LT(Speed(), 1e-3f);
        else
            EXPECT_NEAR(controls->GetForwardVelocity(),
                        Driven(*controls, 0.0f, PlayerCarTuning::SpeedBoostAcceleration, StepsSince(since)),
                        0.01f);
        Runtime::Destroy(car);
        Runtime::Destroy(ground);
        engine.RunFrames(1);
    }
}

TEST_F(CarFixture, TheTemplatesAccelerationCurveBalancesTheDragAtTheParameterSetsMaxSpeed)
{
    Ground();
    Car();
    const auto params = PlayerCarParams();
    // At top speed the drag is Acceleration / MaxSpeed × MaxSpeed × 1, which is Acceleration
    // itself. The thrust curve must return that same value there, or the car settles at another
    // speed.
    EXPECT_NEAR(controls->AccelerationCurveBySpeed().Evaluate(params.MaxSpeed), params.Acceleration, 1e-4f)
        << "the design table and the template's curve must be changed together";
    EXPECT_NEAR(controls->ForwardDragMultiplierCurveBySpeed().Evaluate(params.MaxSpeed), 1.0f, 1e-6f);
}
