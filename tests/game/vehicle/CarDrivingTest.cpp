// The template car driven on flat ground: where it rests, how fast it goes, how it turns and stops.

#include "CarFixture.h"

using namespace VehicleTest;

TEST_F(CarFixture, SettlesAtItsRestHeightAndStaysLevel)
{
    Ground();
    Car();
    StartRace();
    // Eight seconds let the suspension motion die out, so the remaining velocity shows whether the
    // car really comes to rest.
    engine.RunFrames(8 * 60);
    const Runtime::Transform& root = body->GetTransform();
    EXPECT_NEAR(root.Position().y, PlayerCarTuning::RestHeight, 0.005f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.02f);
    EXPECT_NEAR(root.Up().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(controls->ControlsCoefficient(), 1.0f) << "full control at the rest height";
}

TEST_F(CarFixture, TopSpeedOnALongStraightIsTheParameterSetsMaxSpeed)
{
    // The ground reaches from -1500 to 1500 and the car starts at -1400, which leaves 2900 m
    // ahead. The 26 seconds driven must fit into that, so a higher top speed needs a longer
    // ground.
    Ground(3000.0f, 30);
    Car({0.0f, PlayerCarTuning::RestHeight, -1400.0f});
    StartRace();
    keyboard->Press("w");
    engine.RunFrames(25 * 60);
    const float maxSpeed = PlayerCarParams().MaxSpeed / 3.6f;
    EXPECT_NEAR(Speed(), maxSpeed, 0.02f * maxSpeed);
    EXPECT_NEAR(controls->CurrentSpeed(), Speed(), 1e-4f);
    EXPECT_FLOAT_EQ(controls->MaxSpeed(), maxSpeed);
    engine.RunFrames(60);
    EXPECT_NEAR(Speed(), maxSpeed, 0.02f * maxSpeed) << "it stays there";
    EXPECT_NEAR(body->GetTransform().Position().y, PlayerCarTuning::RestHeight, 0.02f);
}
