/*
 * Checks how driving activities add up into combos and which events on the road count as
 * activities. An activity adds its points, raises the multiplier and restarts the combo timer;
 * when the timer runs out, the sum times the multiplier is reported as a success, while a hard hit
 * reports a failure at once. The later tests drive the sources themselves: checkpoints, a boost, a
 * speed trap and drifting. A PointsLog subscribed after Build records the events, which are then
 * compared as whole sequences.
 */
#include "tests/game/vehicle/nitro/NitroTestCar.h"

#include "game/vehicle/points/DriftingActivity.h"
#include "game/vehicle/points/JumpActivity.h"
#include "game/vehicle/points/MeasureSpeedActivity.h"
#include "game/vehicle/points/PlayerActivityControllers.h"
#include "game/vehicle/points/ReachCheckpointActivity.h"
#include "game/vehicle/points/TurnApexActivity.h"
#include "game/vehicle/points/UseNitroActivity.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The default equality lets a list of completions be compared in one check, order included.
struct Completion
{
    bool success;
    float result;
    bool operator==(const Completion&) const = default;
};

// Records what the race display would be told.
struct PointsLog
{
    std::vector<std::pair<DrivingPointsActivity, float>> activities;
    std::vector<std::pair<float, float>> values; // current, delta
    std::vector<float> multipliers;
    std::vector<Completion> completions;

    // The handlers keep a pointer to this log, so it must stay alive and in place for as long as
    // the module can raise events.
    void Listen(DrivingPointsModule& points)
    {
        points.OnActivityStarted.Subscribe(
            [this](DrivingPointsActivity a, float v) {
                activities.push_back({a, v});
            });
        points.OnValueChanged.Subscribe(
            [this](float current, float delta) {
                values.push_back({current, delta});
            });
        points.OnMultiplierChanged.Subscribe([this](float m) { multipliers.push_back(m); });
        points.OnCompleted.Subscribe(
            [this](bool success, float result) {
                completions.push_back({success, result});
            });
    }
};

class DrivingPointsModuleTest : public ::testing::Test, public NitroTestCar
{
protected:
    PointsLog log;

    // The player's six activities, each worth `perActivity`.
    void BuildWithPlayerActivities(int perActivity, const Params& params = Params{})
    {
        // The controllers are put in place through the callback, so they are there when the
        // modules are initialized.
        Build(params, [perActivity](NitroTestCar& car)
              { car.points->ActivityControllers = CreatePlayerActivityControllers(perActivity); });
        // Subscribing has to wait until Build has set points.
        log.Listen(*points);
    }
};
} // namespace

// The second activity makes the multiplier 2 for the whole sum, so the combo is worth (100 + 100)
// × 2 = 400 and not 100 + 200.
TEST_F(DrivingPointsModuleTest, TwoActivitiesInOneComboAddUpAndCompleteWithTheMultiplier)
{
    BuildWithPlayerActivities(100);
    auto apex = points->GetActivityController<TurnApexActivity>();
    ASSERT_TRUE(apex);

    apex->TurnApexReached();
    Seconds(1.0);
    apex->TurnApexReached();
    EXPECT_EQ(points->Value(), 200.0f);
    EXPECT_EQ(points->Multiplier(), 2.0f);
    EXPECT_EQ(log.values, (std::vector<std::pair<float, float>>{{100, 100}, {200, 100}}));

    Seconds(1.4); // the combo time (1.5 s) counts from the last activity
    EXPECT_TRUE(log.completions.empty());
    EXPECT_TRUE(points->IsComboRunning());
    // Now 1.6 s after the second activity, past the combo time of 1.5 s.
    Seconds(0.2);
    EXPECT_EQ(log.completions, (std::vector<Completion>{{true, 400}}));
    EXPECT_FALSE(points->IsComboRunning());
    EXPECT_EQ(points->Multiplier(), 1.0f);
    // The first 1 belongs to the opening activity and the last to the reset on completion.
    EXPECT_EQ(log.multipliers, (std::vector<float>{1, 2, 1}));
    EXPECT_EQ(log.activities,
              (std::vector<std::pair<DrivingPointsActivity, float>>{{DrivingPointsActivity::TurnApex, 100},
                                                                    {DrivingPointsActivity::TurnApex, 100}}));

    // The next activity opens a new combo.
    apex->TurnApexReached();
    EXPECT_EQ(log.values.back(), (std::pair<float, float>{100, 100}));
    EXPECT_EQ(log.multipliers.back(), 1.0f);
}

TEST_F(DrivingPointsModuleTest, MultiplierStopsAtItsMaximum)
{
    BuildWithPlayerActivities(10);
    auto jump = points->GetActivityController<JumpActivity>();
    // All seven come without a frame between them, so the combo cannot run out. Past the maximum
    // of 5 the multiplier is still announced and points are still added.
    for (int i = 0; i < 7; ++i)
        jump->JumpReached();

    EXPECT_EQ(log.multipliers, (std::vector<float>{1, 2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(points->Value(), 70.0f);
}

namespace
{
struct HitCase
{
    const char* name;
    float impulse;
    bool fails;
};

class ComboHit : public ::testing::TestWithParam<HitCase>, public NitroTestCar
{
};
} // namespace

// Two activities give (30 + 20) × 2 = 100 in either outcome, so success or failure is the sole
// difference between the cases.
TEST_P(ComboHit, AtOrAboveTheThresholdFailsTheCombo)
{
    const HitCase& c = GetParam();
    Params params;
    params.PointsDiscardThreshold = 1000.0f;
    Build(params);
    PointsLog log;
    log.Listen(*points);
    points->StartActivity(DrivingPointsActivity::Jump, 30);
    points->StartActivity(DrivingPointsActivity::Jump, 20);

    Hit(c.impulse);
    // Longer than the 1.5 s combo time: a surviving combo completes, and a failed one would show
    // here if its timer were still running.
    Seconds(2.0);

    if (c.fails)
    {
        // Failed at once; the timer is gone, so no success follows. The multiplier keeps its value.
        EXPECT_EQ(log.completions, (std::vector<Completion>{{false, 100}}));
        EXPECT_EQ(points->Multiplier(), 2.0f);
    }
    else
        EXPECT_EQ(log.completions, (std::vector<Completion>{{true, 100}}));
}

// The limit is inclusive: exactly 1000 fails the combo, 999.9 leaves it running.
INSTANTIATE_TEST_SUITE_P(Cases, ComboHit,
                         ::testing::Values(HitCase{"JustBelow", 999.9f, false},
                                           HitCase{"Exactly", 1000.0f, true},
                                           HitCase{"Above", 20000.0f, true}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST_F(DrivingPointsModuleTest, AHardHitWithoutAComboStillReportsAFailureWithTheLastValues)
{
    BuildWithPlayerActivities(10);
    points->StartActivity(DrivingPointsActivity::Jump, 30);
    Seconds(2.0); // completed: 30 × 1

    // Value and multiplier still hold 30 and 1 from the finished combo, so the failure repeats its
    // result of 30.
    Hit(5000.0f);

    EXPECT_EQ(log.completions, (std::vector<Completion>{{true, 30}, {false, 30}}));
}

namespace
{
struct TrapCase
{
    const char* name;
    float speed; // m/s
    float reported;
};

class SpeedTrap : public ::testing::TestWithParam<TrapCase>, public NitroTestCar
{
};
} // namespace

// The score comes from the speed and not from the 100 given to the controllers: 36 / 3.6 = 10,
// 35.9 / 3.6 = 9.97 becomes 9, and 3 / 3.6 = 0.83 becomes 0.
TEST_P(SpeedTrap, ReportsTheSpeedOverThreePointSixTruncated)
{
    const TrapCase& c = GetParam();
    Build(Params{},
          [](NitroTestCar& car) { car.points->ActivityControllers = CreatePlayerActivityControllers(100); });
    PointsLog log;
    log.Listen(*points);
    auto trap = points->GetActivityController<MeasureSpeedActivity>();
    ASSERT_TRUE(trap);
    // Opens the combo with 5 points at multiplier 1, so the trap's effect on a running combo can
    // be seen.
    points->StartActivity(DrivingPointsActivity::Jump, 5); // a combo runs

    trap->SpeedMeasured(c.speed);

    // Counts as an activity whatever it scores: value added, multiplier up, timer restarted.
    ASSERT_EQ(log.activities.size(), 2u);
    EXPECT_EQ(log.activities[1], (std::pair{DrivingPointsActivity::MeasureSpeed, c.reported}));
    EXPECT_EQ(points->Value(), 5 + c.reported);
    EXPECT_EQ(points->Multiplier(), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedTrap,
                         ::testing::Values(TrapCase{"Fast", 36.0f, 10.0f}, TrapCase{"Slow", 3.0f, 0.0f},
                                           TrapCase{"JustBelowAStep", 35.9f, 9.0f}),
                         [](const ::testing::TestParamInfo<TrapCase>& info) { return info.param.name; });

TEST_F(DrivingPointsModuleTest, PlayerCarCarriesOneControllerOfEachKindWorthTheParameter)
{
    BuildWithPlayerActivities(25);

    std::vector<DrivingPointsActivity> kinds;
    for (const auto& controller : points->ActivityControllers)
    {
        // The order is part of the check, because the list is compared element by element with the
        // expected kinds.
        kinds.push_back(controller->ActivityType());
        EXPECT_EQ(controller->Points(), 25);
    }
    EXPECT_EQ(kinds, (std::vector<DrivingPointsActivity>{
                         DrivingPointsActivity::ReachCheckpoint, DrivingPointsActivity::UseNitro,
                         DrivingPointsActivity::TurnApex, DrivingPointsActivity::MeasureSpeed,
                         DrivingPointsActivity::Drifting, DrivingPointsActivity::Jump}));
    EXPECT_TRUE(points->GetActivityController<ReachCheckpointActivity>());
    EXPECT_TRUE(points->GetActivityController<UseNitroActivity>());
    EXPECT_TRUE(points->GetActivityController<DriftingActivity>());
    EXPECT_EQ(ToString(DrivingPointsActivity::ReachCheckpoint), "ReachCheckpoint");
    EXPECT_EQ(ToString(DrivingPointsActivity::MeasureSpeed), "MeasureSpeed");
    EXPECT_EQ(ToString(DrivingPointsActivity::Jump), "Jump");
}

TEST_F(DrivingPointsModuleTest, WithoutControllersNothingIsFound)
{
    Build(Params{});
    EXPECT_EQ(points->GetActivityController<JumpActivity>(), nullptr);
}

TEST_F(DrivingPointsModuleTest, OnlyCheckpointsMarkedForPointsScore)
{
    BuildWithPlayerActivities(30);

    // The gates are entered by a direct call with the car's collider, so the car need not drive
    // there and no frame has to run.
    plainGate->OnTriggerEnter(*carCollider);
    EXPECT_TRUE(log.activities.empty());
    pointGate->OnTriggerEnter(*carCollider);
    ASSERT_EQ(log.activities.size(), 1u);
    EXPECT_EQ(log.activities[0], (std::pair{DrivingPointsActivity::ReachCheckpoint, 30.0f}));

    // Once the modules are deinitialized, even a marked gate adds nothing and the count stays at
    // 1.
    controller->Deinitialize();
    pointGate->OnTriggerEnter(*carCollider);
    EXPECT_EQ(log.activities.size(), 1u);
}

TEST_F(DrivingPointsModuleTest, StartingABoostScoresUseNitro)
{
    BuildWithPlayerActivities(15);
    // The boost key is not read before the race starts, so without this no activity would appear.
    race->Start();

    PressBoost();

    ASSERT_EQ(log.activities.size(), 1u);
    EXPECT_EQ(log.activities[0], (std::pair{DrivingPointsActivity::UseNitro, 15.0f}));
}

namespace
{
struct DriftCase
{
    const char* name;
    float angle; // degrees between heading and velocity
    float speed;
    bool drifting;
};

class DriftDetection : public ::testing::TestWithParam<DriftCase>, public NitroTestCar
{
};
} // namespace

// The angle is taken between the heading and the velocity. A car that hardly moves counts as
// drifting whatever the angle.
TEST_P(DriftDetection, ThirtyDegreesOffTheHeadingIsADrift)
{
    const DriftCase& c = GetParam();
    std::vector<bool> changes;
    Build(Params{},
          [&](NitroTestCar& car)
          {
              // Subscribed before the modules are initialized, so a change reported from then on
              // is not missed.
              car.drifting->OnDriftingChanged.Subscribe([&](bool inDrift) { changes.push_back(inDrift); });
              // Turns the heading about the up axis and replaces the default starting velocity
              // that Build has just set.
              const auto turn = Runtime::Quaternion::AngleAxis(c.angle, Runtime::Vector3::Up());
              car.body->SetVelocity(turn * (car.heading->Forward() * c.speed));
          });

    // A few frames, so that a repeated report of the same state would show up in the list.
    Frames(3);

    EXPECT_EQ(drifting->InDrift(), c.drifting);
    // Reported once per change; the car starts out of a drift.
    EXPECT_EQ(changes, c.drifting ? std::vector<bool>{true} : std::vector<bool>{});
}

// The angle cases lie one degree to either side of 30. AtRest and Creeping have an angle of 0 and
// yet drift, because their speed is zero or close to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriftDetection,
    ::testing::Values(DriftCase{"Straight", 0.0f, 20.0f, false}, DriftCase{"TwentyNine", 29.0f, 20.0f, false},
                      DriftCase{"ThirtyOne", 31.0f, 20.0f, true}, DriftCase{"Sideways", 90.0f, 5.0f, true},
                      DriftCase{"Backwards", 180.0f, 8.0f, true}, DriftCase{"AtRest", 0.0f, 0.0f, true},
                      DriftCase{"Creeping", 0.0f, 0.000005f, true}),
    [](const ::testing::TestParamInfo<DriftCase>& info) { return info.param.name; });

TEST_F(DrivingPointsModuleTest, ADriftScoresOnceAfterOneSecondAndAShortOneNothing)
{
    Params params;
    // At rest from the beginning, so the drift is under way as soon as the car is built.
    params.StartSpeed = 0.0f;
    BuildWithPlayerActivities(40, params);
    // Counts drift activities in the log so far, so other kinds would not disturb the checks.
    auto drifts = [this]
    {
        int n = 0;
        for (const auto& [activity, value] : log.activities)
            n += activity == DrivingPointsActivity::Drifting ? 1 : 0;
        return n;
    };

    // Standing still counts as drifting.
    Seconds(0.9);
    EXPECT_EQ(drifts(), 0);
    // Takes the drift from 0.9 s to 1.1 s, across the one-second mark at which it scores.
    Seconds(0.2);
    EXPECT_EQ(drifts(), 1);
    Seconds(3.0); // a long drift scores only once
    EXPECT_EQ(drifts(), 1);

    // Velocity along the heading gives an angle of 0 at a real speed, which ends the drift. The
    // two frames let the module notice it before the next slide begins.
    body->SetVelocity(heading->Forward() * 20.0f); // out of the drift
    Frames(2);
    // Sideways is 90 degrees off the heading, so this is a new drift, but it ends after half a
    // second.
    body->SetVelocity(heading->Right() * 20.0f); // a short slide
    Seconds(0.5);
    body->SetVelocity(heading->Forward() * 20.0f);
    // Long enough for a timer left over from the short slide to score late, which must not happen.
    Seconds(2.0);
    EXPECT_EQ(drifts(), 1);
    EXPECT_EQ(log.activities.back().second, 40.0f);
}
