/*
 * Covers two ways of driving a car without a player: a script of timed control values with one
 * JSON object per line, and an autopilot that takes its speed from the bend of the track's centre
 * line and its steering from the road ahead. The script parser is tested on strings alone. The
 * autopilot's steering is read back from a gamepad device, so its test needs the input system and
 * running frames.
 */
#include "game/race/TrackCenterLine.h"
#include "game/race/autopilot/DriverInputs.h"
#include "game/race/autopilot/InputScript.h"
#include "game/race/autopilot/RaceAutopilot.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputDevice.h"
#include "runtime/input/InputSystem.h"
#include "runtime/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Runtime;

TEST(InputScriptTest, ReadsTimedValuesAndRefusesWhatCannotBeReplayed)
{
    // The comment line and the blank line give no frame, and a Windows line ending is accepted, so
    // five lines make three frames. The last two share t = 1.25: equal times are allowed, only
    // going back is refused.
    Result<InputScript> script =
        InputScript::Parse("# a run\n"
                           "{\"t\":0,\"Acceleration\":1}\r\n"
                           "\n"
                           "{\"t\":1.25,\"Steer\":-0.5,\"Acceleration\":1,\"Boost\":0}\n"
                           "{\"t\":1.25,\"Steer\":7}\n");
    ASSERT_TRUE(script) << script.Error();
    ASSERT_EQ(script->Frames().size(), 3u);
    EXPECT_EQ(script->Frames()[1].t, 1.25f);
    EXPECT_EQ(script->Frames()[1].Steer, -0.5f);
    EXPECT_EQ(script->Frames()[2].Steer, 1.0f) << "values are clamped to the controls' range";
    // A control left out of a line reads as 0; it does not carry over the 1 from the frame before.
    EXPECT_EQ(script->Frames()[2].Acceleration, 0.0f);

    // Reason is the part of the error text that must appear, with lines counted from 1. A missing
    // t, a null or a string in place of a number is refused instead of being read as 0.
    const struct
    {
        const char* Text;
        const char* Reason;
    } bad[] = {
        {"{\"t\":2}\n{\"t\":1}\n", "line 2: t goes back"},
        {"{\"Steer\":1}\n", "line 1"},
        {"{\"t\":\"soon\"}\n", "line 1"},
        {"[1,2]\n", "line 1"},
        {"{\"t\":0}\n{\"t\":1,\"Steer\":null}\n", "line 2"},
    };
    for (const auto& c : bad)
    {
        Result<InputScript> refused = InputScript::Parse(c.Text);
        ASSERT_FALSE(refused) << c.Text;
        EXPECT_NE(refused.Error().find(c.Reason), std::string::npos) << refused.Error();
    }
    // Deep nesting is refused by depth, before it can cost memory in proportion to the file.
    const std::string deep = "{\"t\":0,\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}\n";
    EXPECT_FALSE(InputScript::Parse(deep));
}

namespace
{
// A round track of radius R, driven in point order: clockwise seen from above, starting at +z
// heading +x.
void Circle(TrackCenterLine& line, float radius, int points)
{
    std::vector<TrackCenterLine::Point> list;
    // The full circumference, including the closing stretch from the last point back to the first,
    // which is not repeated in the list. The two circles used below, 200 with 400 points and 20
    // with 40, both space their points about 3.14 units apart.
    const float length = 2.0f * Mathf::PI * radius;
    for (int i = 0; i < points; ++i)
    {
        // Angle 0 lies at +z and a quarter turn at +x: with 400 points, point 100 is at (radius,
        // 0, 0).
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        list.push_back({Vector3(radius * std::sin(a), 0.0f, radius * std::cos(a)), 12.0f,
                        length * static_cast<float>(i) / static_cast<float>(points)});
    }
    line.SetPoints(std::move(list), length);
}
} // namespace

TEST(RaceAutopilotTest, SlowsForTightTurnsAndSteersTowardsTheRoadAhead)
{
    Engine engine(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
    engine.AddSystem<InputSystem>();
    Scene& scene = SceneManager::CreateScene("Autopilot");
    auto& wide = scene.CreateGameObject("Wide").AddComponent<TrackCenterLine>();
    Circle(wide, 200.0f, 400);
    auto& tight = scene.CreateGameObject("Tight").AddComponent<TrackCenterLine>();
    Circle(tight, 20.0f, 40);

    GameObject& car = scene.CreateGameObject("Car");
    auto inputs = std::make_shared<DriverInputs>();
    RaceAutopilot::Tuning tuning;
    auto& onWide = car.AddComponent<RaceAutopilot>(car.GetTransform(), wide, inputs, tuning);
    auto& onTight = scene.CreateGameObject("Other").AddComponent<RaceAutopilot>(
        car.GetTransform(), tight, std::make_shared<DriverInputs>(), tuning);
    // In a turn the lateral acceleration is speed squared over radius, so the highest speed is the
    // root of acceleration times radius, capped at TopSpeed. A tenth of the radius lowers the
    // uncapped speed by about 3.16.
    EXPECT_NEAR(onWide.TargetSpeedAt(0),
                std::min(tuning.TopSpeed, std::sqrt(tuning.LateralAcceleration * 200.0f)), 1.0f);
    EXPECT_NEAR(onTight.TargetSpeedAt(0), std::sqrt(tuning.LateralAcceleration * 20.0f), 0.5f);
    // Both autopilots follow the same car. The tight one was needed for its speed only and is
    // switched off before frames run, leaving the steering to the wide one.
    onTight.SetEnabled(false);

    // On the wide circle's first point, heading along +z: the road ahead lies to the right (+x).
    car.GetTransform().SetPosition(wide.At(0).Position);
    car.GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Forward()));
    engine.RunFrames(3);
    InputDevice* pad = nullptr;
    for (const auto& device : InputSystem::Devices())
        if (device->Name() == "DriverGamepad" && device.get() != nullptr && !pad)
            pad = device.get();
    // The test has to stop here if no pad was found, because the next line dereferences it.
    ASSERT_NE(pad, nullptr);
    EXPECT_GT(pad->ControlValue("leftStick/x"), 0.05f);

    // Facing the other way round the line, the road ahead lies behind and to the left.
    // (Let the measured turn of the jump die away first.)
    car.GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Left()));
    // Half a second of frames. The stick must now be negative, to the left, where it was positive
    // before the turn.
    engine.RunFrames(30);
    EXPECT_LT(pad->ControlValue("leftStick/x"), -0.05f);
}
