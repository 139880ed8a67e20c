/*
 * Checks how a car's nitro module spends, regenerates and receives fuel, and how quick bottle
 * claims raise a fill multiplier that later decays. The tests act through a key press, a bottle
 * claim, driving points or a hit, then run frames and read the tank, the multiplier and the
 * recorded events. The race has to be started before a press can begin a boost. Times in the
 * checks allow for the two frames that PressBoost itself runs.
 */
#include "tests/game/vehicle/nitro/NitroTestCar.h"

#include "game/race/camera/CameraShake.h"
#include "runtime/core/Time.h"
#include "runtime/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <vector>

using Error = CarNitroModule::Error;

namespace
{
// An add-fuel routine pours amount / duration per second, first pass at once, and stops on the first
// frame past its duration: at 60 frames a second that is up to two frames more than the amount.
void ExpectPoured(float fuel, float amount)
{
    // An amount of 60 may end between 59.999 and 62.001. For an amount of 0 the range shrinks to a
    // thousandth either way, so it also proves that nothing was poured.
    EXPECT_GE(fuel, amount - 1e-3f);
    EXPECT_LE(fuel, amount * (1.0f + 2.0f / 60.0f) + 1e-3f);
}

// Collects the module's events in fields, so a test can compare whole sequences afterwards.
// GoogleTest makes a new fixture object for each test, so the lists and counters start empty.
class CarNitroModuleTest : public ::testing::Test, public NitroTestCar
{
protected:
    std::vector<Error> failures;
    int activations = 0;
    std::vector<float> claims;
    int resets = 0;

    // Must follow Build, since nitro is null until then.
    void Listen()
    {
        nitro->OnNitroActivationFailed.Subscribe([this](Error error) { failures.push_back(error); });
        nitro->OnNitroActivated.Subscribe([this] { ++activations; });
        nitro->OnNitroClaimed.Subscribe([this](float amount) { claims.push_back(amount); });
        nitro->OnNitroMultiplierReseted.Subscribe([this] { ++resets; });
    }

    void BuildAndStart(const Params& params)
    {
        // Listening comes before the race start, so events from the very first racing frame are
        // recorded too.
        Build(params);
        Listen();
        race->Start();
        Frames(1);
    }
};

struct BoostRequest
{
    const char* name;
    float fuel; // in the tank; the boost costs 10 × 2 = 20
    bool starts;
};

// Has its own Build call and event list, because the parameter base takes the place of the plain
// fixture above.
class BoostThreshold : public ::testing::TestWithParam<BoostRequest>, public NitroTestCar
{
};
} // namespace

TEST_P(BoostThreshold, StartsAboveCostLessTolerance)
{
    const BoostRequest& c = GetParam();
    Params params;
    params.StartFuel = c.fuel;
    Build(params);
    std::vector<Error> failures;
    nitro->OnNitroActivationFailed.Subscribe([&](Error error) { failures.push_back(error); });
    race->Start();

    PressBoost();

    EXPECT_EQ(nitro->IsNitroActivated(), c.starts);
    // The acceleration reads as the configured force during a boost and as exactly 0 otherwise.
    EXPECT_EQ(nitro->CurrentAcceleration(), c.starts ? params.Acceleration : 0.0f);
    if (c.starts)
        EXPECT_TRUE(failures.empty());
    else
        EXPECT_EQ(failures, std::vector<Error>{Error::Fuel});
}

INSTANTIATE_TEST_SUITE_P(Cases, BoostThreshold,
                         ::testing::Values(BoostRequest{"Empty", 0.0f, false},
                                           BoostRequest{"ExactlyCostLessTolerance", 20.0f - 0.05f, false},
                                           BoostRequest{"JustAboveCostLessTolerance", 19.96f, true},
                                           BoostRequest{"ExactCost", 20.0f, true},
                                           BoostRequest{"Plenty", 80.0f, true}),
                         [](const ::testing::TestParamInfo<BoostRequest>& info) { return info.param.name; });

TEST_F(CarNitroModuleTest, BoostSpendsItsFuelOverItsDurationThenStops)
{
    BuildAndStart(Params{});

    PressBoost();
    ASSERT_EQ(activations, 1);
    EXPECT_TRUE(nitro->IsNitroActivated());
    // With the frames of PressBoost the boost has burned a little over a second. At 10 per second
    // that leaves about 39.7 to 39.8, inside the tolerance of 0.5.
    Seconds(1.0);
    // Half the time, about half of the 20.
    EXPECT_NEAR(nitro->Fuel().Value(), 40.0f, 0.5f);
    EXPECT_EQ(nitro->CurrentAcceleration(), 20.0f);

    // Brings the total to about 2.13 s, just past the 2 s duration.
    Seconds(1.1);
    EXPECT_FALSE(nitro->IsNitroActivated());
    EXPECT_EQ(nitro->CurrentAcceleration(), 0.0f);
    EXPECT_NEAR(nitro->Fuel().Value(), 30.0f, 1e-3f); // the full cost, no more
}

TEST_F(CarNitroModuleTest, BoostShakesTheCameraForItsDurationAndHalfASecond)
{
    auto& shake = scene.CreateGameObject("ShakePivot").AddComponent<CameraShake>();
    BuildAndStart(Params{});
    nitro->SetNitroCameraShake(0.35f, Runtime::AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.0f}}));

    PressBoost();

    const CameraShake::ShakeData* current = shake.CurrentShake(Runtime::Time::SecondsAsDouble());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->StartAmount, 0.35f);
    // The default boost duration of 2 s plus 0.5 s.
    EXPECT_EQ(current->Duration, 2.5f);
    ASSERT_TRUE(current->Curve.has_value());
    // The end of the curve passed in above, which shows that the shake carries that curve.
    EXPECT_EQ(current->Curve->Evaluate(1.0f), 0.0f);
}

TEST_F(CarNitroModuleTest, BoostWithLessThanItsCostDrainsTheTankAndStillLastsItsDuration)
{
    Params params;
    // Below the cost of 20 but above the 19.95 limit, so the boost starts. At 10 per second the
    // tank cannot cover the full 2 s, yet the boost must not end early.
    params.StartFuel = 19.97f;
    BuildAndStart(params);

    PressBoost();
    // About 1.93 s into the boost with the press included; the next wait takes it to about 2.13 s,
    // so the two checks stand on either side of the 2 s end.
    Seconds(1.9);
    EXPECT_TRUE(nitro->IsNitroActivated());
    EXPECT_EQ(nitro->CurrentAcceleration(), 20.0f);
    Seconds(0.2);
    EXPECT_FALSE(nitro->IsNitroActivated());
    EXPECT_TRUE(nitro->Fuel().IsEmpty());
}

TEST_F(CarNitroModuleTest, SecondPressWhileBoostingReportsCurrentlyUsed)
{
    BuildAndStart(Params{});

    PressBoost();
    PressBoost();

    EXPECT_EQ(activations, 1);
    EXPECT_EQ(failures, std::vector<Error>{Error::CurrentlyUsed});
    // The refusal changes nothing: the running boost goes on and the next one is possible after it.
    Seconds(2.1);
    // The first boost left 30 of the 50, enough to pay for another 20.
    PressBoost();
    EXPECT_EQ(activations, 2);
}

TEST_F(CarNitroModuleTest, BoostIsNotReadBeforeTheStartNorAfterTheFinish)
{
    Build(Params{});
    Listen();

    PressBoost();
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(failures.empty()); // not refused either: the press never reaches the module

    race->Start();
    // No frame runs between start and finish, and regeneration is 0 by default, so the fuel can be
    // compared exactly below.
    race->Finish();
    PressBoost();
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(nitro->Fuel().Value(), 50.0f);
}

TEST_F(CarNitroModuleTest, RegeneratesOnlyWhileTheRaceRunsAndNoBoostBurns)
{
    Params params;
    params.Regeneration = 3.0f;
    params.StartFuel = 30.0f;
    Build(params);

    Seconds(1.0);
    EXPECT_EQ(nitro->Fuel().Value(), 30.0f); // countdown

    race->Start();
    Seconds(1.0);
    // One frame regenerates 3 / 60 = 0.05, so the tolerance allows for one frame more or less.
    EXPECT_NEAR(nitro->Fuel().Value(), 33.0f, 0.06f);

    PressBoost(); // 20 spent over 2 s with nothing added, then about 0.23 s of regeneration
    Seconds(2.2);
    EXPECT_FALSE(nitro->IsNitroActivated());
    const float afterBoost = nitro->Fuel().Value();
    EXPECT_NEAR(afterBoost, 33.0f - 20.0f + 3.0f * 0.23f, 0.1f);

    // Frames still run at time scale 0, but scaled time stands still, so the fuel must not move at
    // all.
    Runtime::Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(nitro->Fuel().Value(), afterBoost); // paused
    // Restored before the finish; otherwise the last check would pass because of the pause and not
    // because the race ended.
    Runtime::Time::SetTimeScale(1.0f);

    race->Finish();
    const float atFinish = nitro->Fuel().Value();
    Seconds(1.0);
    EXPECT_EQ(nitro->Fuel().Value(), atFinish);
}

TEST_F(CarNitroModuleTest, FuelNeverExceedsCapacityWhateverTheSources)
{
    Params params;
    // Three sources together far exceed the 10 units of free space: 50 per second of regeneration,
    // two bottles of 40 and 1000 driving points at 1 fuel each.
    params.Regeneration = 50.0f;
    params.StartFuel = 90.0f;
    params.PerBottle = 40.0f;
    params.PerDrivingPoint = 1.0f;
    BuildAndStart(params);
    float highest = 0.0f;
    // Follows the target of each change, so a brief overshoot is caught even if a later write
    // brings the value back to 100.
    nitro->Fuel().OnValueChanged.Subscribe([&](Trait&, const TraitValueChangeEventArgs& change)
                                           { highest = std::max(highest, change.To); });

    nitro->ClaimNitro();
    nitro->ClaimNitro();
    points->StartActivity(DrivingPointsActivity::Jump, 1000.0f);
    Seconds(1.5);

    EXPECT_EQ(nitro->Fuel().Value(), 100.0f);
    EXPECT_EQ(highest, 100.0f);
}

// A bottle adds 0.2 progress. Five bring it to 1.0, which does not step up yet; the sixth makes
// 1.2, which becomes multiplier 2 with 0.2 left over.
TEST_F(CarNitroModuleTest, SixQuickBottlesRaiseTheMultiplierAndTheSixthReportsTheNewAmount)
{
    Params params;
    params.StartFuel = 0.0f;
    BuildAndStart(params);

    for (int i = 0; i < 6; ++i)
    {
        // Half a second between bottles is well inside the 2 s quiet time, so no progress is lost
        // on the way.
        nitro->ClaimNitro();
        Seconds(0.5);
    }
    Seconds(1.0); // every bottle's second of pouring is over

    EXPECT_EQ(nitro->FillMultiplier(), 2);
    EXPECT_NEAR(nitro->FillMultiplierProgress(), 0.2f, 1e-5f);
    // The sixth claim reports 10 × 2 = 20, although it pours 10 like the others.
    EXPECT_EQ(claims, (std::vector<float>{10, 10, 10, 10, 10, 20}));
    // Each bottle pours 10 (the multiplier before its claim) over one second.
    ExpectPoured(nitro->Fuel().Value(), 60.0f);
}

// After 2 s without a bottle the progress falls by 0.5 per second. Below 0 it drops the multiplier
// by one and goes on from the top of the lower level, until multiplier 1 is reached.
TEST_F(CarNitroModuleTest, MultiplierDecaysAfterAQuietSpellAndStepsDownThroughZero)
{
    BuildAndStart(Params{});
    for (int i = 0; i < 6; ++i)
        nitro->ClaimNitro(); // multiplier 2, progress 0.2

    Seconds(1.9);
    EXPECT_EQ(nitro->FillMultiplier(), 2);
    EXPECT_NEAR(nitro->FillMultiplierProgress(), 0.2f, 1e-5f); // the quiet time spends nothing

    Seconds(0.4); // 0.2 − 0.5 × 0.3 ≈ 0.05
    EXPECT_EQ(nitro->FillMultiplier(), 2);
    EXPECT_NEAR(nitro->FillMultiplierProgress(), 0.05f, 0.02f);

    // Now 2.5 s after the last bottle: 0.2 − 0.5 × 0.5 = −0.05, which turns into 0.95 on the level
    // below.
    Seconds(0.2); // passes 0: one level down, carrying the remainder from 1
    EXPECT_EQ(nitro->FillMultiplier(), 1);
    EXPECT_NEAR(nitro->FillMultiplierProgress(), 0.95f, 0.02f);

    // The remaining 0.95 is used up in 1.9 s, so 3 s leaves time to see that it stays at 0.
    Seconds(3.0); // at multiplier 1 the progress bottoms out at 0
    EXPECT_EQ(nitro->FillMultiplier(), 1);
    EXPECT_EQ(nitro->FillMultiplierProgress(), 0.0f);
}

TEST_F(CarNitroModuleTest, ABottleDuringTheQuietTimeRestartsIt)
{
    BuildAndStart(Params{});
    for (int i = 0; i < 6; ++i)
        nitro->ClaimNitro();
    Seconds(1.5);
    nitro->ClaimNitro(); // progress 0.4, quiet time from now
    // 3.4 s after the sixth bottle but 1.9 s after the seventh. Had the quiet time not restarted,
    // decay would have been running for 1.4 s and the progress would have changed.
    Seconds(1.9);
    EXPECT_NEAR(nitro->FillMultiplierProgress(), 0.4f, 1e-5f);
}

namespace
{
struct ProgressCase
{
    const char* name;
    int multiplier; // reached first by whole claims
    float write;
    int expectedMultiplier;
    float expectedProgress;
};

class FillMultiplierProgressSetter : public ::testing::TestWithParam<ProgressCase>, public NitroTestCar
{
};
} // namespace

// A write above 1 carries into the next multiplier and a write below 0 borrows from the one
// before. At multiplier 4 the progress is held at 1, and at multiplier 1 it is held at 0.
TEST_P(FillMultiplierProgressSetter, StepsTheMultiplierWithinOneToFour)
{
    const ProgressCase& c = GetParam();
    Build(Params{});
    // Each write of 1.5 goes one level up. The setter stops at 4, so a case asking for a higher
    // multiplier would loop forever.
    while (nitro->FillMultiplier() < c.multiplier)
        nitro->SetFillMultiplierProgress(1.5f);

    nitro->SetFillMultiplierProgress(c.write);

    EXPECT_EQ(nitro->FillMultiplier(), c.expectedMultiplier);
    EXPECT_NEAR(nitro->FillMultiplierProgress(), c.expectedProgress, 1e-6f);
}

// For example, −0.25 at multiplier 3 gives multiplier 2 with 1 − 0.25 = 0.75, while 1.7 at
// multiplier 4 loses the excess and stays at 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, FillMultiplierProgressSetter,
                         ::testing::Values(ProgressCase{"WithinRange", 1, 0.7f, 1, 0.7f},
                                           ProgressCase{"ExactlyOneDoesNotStepUp", 1, 1.0f, 1, 1.0f},
                                           ProgressCase{"AboveOneStepsUp", 1, 1.2f, 2, 0.2f},
                                           ProgressCase{"AboveOneAtCeilingHoldsAtOne", 4, 1.7f, 4, 1.0f},
                                           ProgressCase{"NegativeAtOneClampsToZero", 1, -0.3f, 1, 0.0f},
                                           ProgressCase{"NegativeAboveOneStepsDown", 3, -0.25f, 2, 0.75f},
                                           ProgressCase{"ZeroStays", 2, 0.0f, 2, 0.0f}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

TEST_F(CarNitroModuleTest, OnlyAHardHitResetsTheMultiplier)
{
    BuildAndStart(Params{});
    // Brings the multiplier to 2 with progress 0.2, so a reset is visible in both values.
    for (int i = 0; i < 6; ++i)
        nitro->ClaimNitro();

    Hit(4999.0f);
    EXPECT_EQ(nitro->FillMultiplier(), 2);
    EXPECT_EQ(resets, 0);

    // The limit is inclusive: 5000 resets, 4999 does not.
    Hit(5000.0f);
    EXPECT_EQ(nitro->FillMultiplier(), 1);
    EXPECT_EQ(nitro->FillMultiplierProgress(), 0.0f);
    EXPECT_EQ(resets, 1);

    // The decay routine went with the reset: a later claim starts from progress 0 at multiplier 1.
    nitro->ClaimNitro();
    EXPECT_NEAR(nitro->FillMultiplierProgress(), 0.2f, 1e-6f);
    // Back at multiplier 1, so the claim is reported as 10 × 1.
    EXPECT_EQ(claims.back(), 10.0f);
}

namespace
{
struct PointsFuelCase
{
    const char* name;
    std::vector<float> activities; // values, all within one combo
    float expectedFuel;            // with 0.2 fuel per point
};

class DrivingPointsIntoFuel : public ::testing::TestWithParam<PointsFuelCase>, public NitroTestCar
{
};
} // namespace

// Each activity is weighted by the multiplier in force after it is counted, so the second one in a
// combo already pours double. The race is not started here; points fill the tank without it.
TEST_P(DrivingPointsIntoFuel, EveryPositiveDeltaPoursWeightedByTheMultiplier)
{
    const PointsFuelCase& c = GetParam();
    Params params;
    params.StartFuel = 0.0f;
    params.PerDrivingPoint = 0.2f;
    // Longer than the wait below, so the combo does not complete while fuel is being poured.
    params.ComboDuration = 5.0f;
    Build(params);

    for (float value : c.activities)
        points->StartActivity(DrivingPointsActivity::TurnApex, value);
    Seconds(1.2);

    ExpectPoured(nitro->Fuel().Value(), c.expectedFuel);
}

// A zero activity pours nothing but still moves the combo on, so the 10 after it gives 10 × 2 ×
// 0.2 = 4 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrivingPointsIntoFuel,
    ::testing::Values(PointsFuelCase{"One", {40}, 40 * 1 * 0.2f},
                      // 100 × 1 × k + 100 × 2 × k
                      PointsFuelCase{"TwoInACombo", {100, 100}, 100 * 0.2f + 100 * 2 * 0.2f},
                      PointsFuelCase{"ZeroAddsNothingYetRaisesTheMultiplier", {0, 10}, 10 * 2 * 0.2f},
                      PointsFuelCase{"NegativeAddsNothing", {-30}, 0.0f}),
    [](const ::testing::TestParamInfo<PointsFuelCase>& info) { return info.param.name; });
