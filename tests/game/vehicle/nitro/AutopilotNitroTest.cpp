/*
 * Puts an autopilot in charge of a car on a round track and counts the boosts it starts in half a
 * second of racing. Each case picks a radius, which settles whether the road ahead looks straight,
 * and a starting fuel, which settles whether a boost can be paid for. Circle lays out the centre
 * line the autopilot follows, and the car, engine and race come from NitroTestCar.
 */
#include "tests/game/vehicle/nitro/NitroTestCar.h"

#include "game/race/TrackCenterLine.h"
#include "game/race/autopilot/DriverInputs.h"
#include "game/race/autopilot/RaceAutopilot.h"
#include "runtime/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct AutopilotCase
{
    const char* name;
    float radius; // of a round track; a very large one is a straight as far as the car can see
    float fuel;   // a boost costs 20
    bool boosts;
};

class AutopilotNitro : public ::testing::TestWithParam<AutopilotCase>, public NitroTestCar
{
};

// Driven clockwise seen from above: the car starts at +z on the line, heading +x.
void Circle(TrackCenterLine& line, float radius)
{
    // About one point per unit of track: radius 8 has a length of 50.27 and gets 50 points. The
    // start point is not repeated at the end; SetPoints gets the full length separately.
    const int points = static_cast<int>(2.0f * Runtime::Mathf::PI * radius);
    std::vector<TrackCenterLine::Point> list;
    const float length = 2.0f * Runtime::Mathf::PI * radius;
    for (int i = 0; i < points; ++i)
    {
        const float a = 2.0f * Runtime::Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        list.push_back({Runtime::Vector3(radius * std::sin(a), 0.0f, radius * std::cos(a)), 12.0f,
                        length * static_cast<float>(i) / static_cast<float>(points)});
    }
    line.SetPoints(std::move(list), length);
}
} // namespace

TEST_P(AutopilotNitro, BoostsOnStraightsWhenTheGaugeHoldsABoost)
{
    const AutopilotCase& c = GetParam();
    Params params;
    params.StartFuel = c.fuel;
    Build(params);
    // This is the point Circle places at angle 0. The rotation must come before the velocity,
    // which is taken from Forward.
    root->GetTransform().SetPosition(Runtime::Vector3(0.0f, 0.0f, c.radius));
    root->GetTransform().SetRotation(Runtime::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    body->SetVelocity(root->GetTransform().Forward() * 10.0f);
    auto& line = scene.CreateGameObject("Line").AddComponent<TrackCenterLine>();
    Circle(line, c.radius);
    scene.CreateGameObject("Driver").AddComponent<RaceAutopilot>(root->GetTransform(), line,
                                                                 std::make_shared<DriverInputs>());
    int boosts = 0;
    nitro->OnNitroActivated.Subscribe([&] { ++boosts; });
    race->Start();

    // A quarter of the default 2 s boost, so one that started is still burning.
    Seconds(0.5);

    EXPECT_EQ(boosts, c.boosts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutopilotNitro,
                         ::testing::Values(AutopilotCase{"Straight", 3000.0f, 50.0f, true},
                                           AutopilotCase{"StraightButTooLittleFuel", 3000.0f, 19.0f, false},
                                           AutopilotCase{"TightTurn", 8.0f, 50.0f, false}),
                         [](const ::testing::TestParamInfo<AutopilotCase>& info) { return info.param.name; });
