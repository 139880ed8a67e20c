// The visible body on its gimbal, following the template car.

#include "CarFixture.h"

#include "game/vehicle/CarInverseGimbal.h"

using namespace VehicleTest;

namespace
{

class GimbalTest : public CarFixture
{
protected:
    void SetUpCar()
    {
        Ground();
        Runtime::GameObject& car = Car();
        // Looked up before Initialize(), which takes the body off the car and hangs it under the
        // gimbal.
        Runtime::Transform* visible = car.GetTransform().Find("Body");
        ASSERT_NE(visible, nullptr);
        gimbal = visible->GetGameObject().GetComponent<CarInverseGimbal>();
        ASSERT_NE(gimbal, nullptr);
        CarInverseGimbal::Settings settings;
        settings.GimbalAnglePerSeconds = 90.0f;
        // Simple end values make the expected results easy to compute: the height runs from 0.1 to
        // 0.2 and the lean from 3 to 8.
        settings.HeightCurve = Runtime::AnimationCurve::Linear(0.0f, 0.1f, 1.0f, 0.2f);
        settings.HeightRotationCurve = Runtime::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        settings.RotationZCurve = Runtime::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 8.0f);
        settings.RotationZSpeed = 60.0f;
        gimbal->SetSettings(std::move(settings));
        gimbal->Initialize();
    }

    CarInverseGimbal* gimbal = nullptr;
};

} // namespace

TEST_F(GimbalTest, InitializeHangsTheBodyUnderAParentlessGimbalWithARotationPivot)
{
    SetUpCar();
    ASSERT_NE(gimbal->Gimbal(), nullptr);
    EXPECT_EQ(gimbal->Gimbal()->GetGameObject().Name(), "Gimbal");
    EXPECT_EQ(gimbal->Gimbal()->Parent(), nullptr);
    EXPECT_EQ(gimbal->GetTransform().Parent(), gimbal->Gimbal());
    ASSERT_NE(gimbal->RotationPoint(), nullptr);
    EXPECT_EQ(gimbal->RotationPoint()->GetGameObject().Name(), "RotationPivot");
    EXPECT_EQ(gimbal->RotationPoint()->LocalPosition(), Runtime::Vector3(0.0f, 0.0f, 0.9f));
    for (const char* point : {"Thrusters", "BrakeLights", "Roof", "Decal"})
        EXPECT_NE(gimbal->GetTransform().Find(point), nullptr) << point << " stays on the body";
}

TEST_F(GimbalTest, LeansAgainstTheSteeringAndByTheCurveAtZeroWithoutSteering)
{
    SetUpCar();
    StartRace();
    engine.RunFrames(30);
    EXPECT_NEAR(gimbal->RotationZ(), 3.0f, 1e-4f) << "steer 0 leans by +curve(0), not its negative";
    keyboard->Press("d");
    // Half a second at a lean speed of 60 allows 30 degrees, more than the 11 from 3 to -8 or the
    // 16 from -8 to 8, so each lean is fully reached.
    engine.RunFrames(30);
    EXPECT_NEAR(gimbal->RotationZ(), -8.0f, 1e-4f) << "a positive steer leans the body negative";
    keyboard->Release("d");
    keyboard->Press("a");
    engine.RunFrames(30);
    EXPECT_NEAR(gimbal->RotationZ(), 8.0f, 1e-4f);
    // DeltaAngle compares around the full circle, so the result does not depend on how the Euler
    // angle is wrapped.
    EXPECT_NEAR(Runtime::Mathf::DeltaAngle(gimbal->GetTransform().LocalEulerAngles().z, 8.0f), 0.0f, 1e-3f);
}

TEST_F(GimbalTest, FollowsTheCarsPositionAndHeadingAndLiftsTheBodyWithSpeed)
{
    SetUpCar();
    StartRace();
    keyboard->Press("w");
    keyboard->Press("d");
    engine.RunFrames(120);
    const Runtime::Transform& root = body->GetTransform();
    EXPECT_EQ(gimbal->Gimbal()->Position(), root.Position());
    EXPECT_NEAR(Runtime::Mathf::DeltaAngle(gimbal->Gimbal()->EulerAngles().y, root.EulerAngles().y), 0.0f,
                1e-3f);
    // The height curve is read at Speed() / 60 and scaled by 1.8. At 30 m/s that is (0.1 + 0.05) ×
    // 1.8 = 0.27.
    const float target = (0.1f + 0.1f * Speed() / 60.0f) * 1.8f;
    EXPECT_NEAR(gimbal->GetTransform().LocalPosition().y, target, 0.02f);

    // Drops the speed's influence at once although the car is still moving: the height returns to
    // 0.1 × 1.8 = 0.18 and the lean to none.
    gimbal->ApplySourceValues();
    EXPECT_NEAR(gimbal->GetTransform().LocalPosition().y, 0.1f * 1.8f, 1e-5f) << "snapped to the curve at 0";
    EXPECT_EQ(gimbal->GetTransform().LocalRotation(), Runtime::Quaternion::Identity());
}

TEST_F(GimbalTest, GoesWithTheCar)
{
    SetUpCar();
    // The gimbal has no parent, so destroying the car's hierarchy does not reach it by itself.
    // This reference turns false once the gimbal is gone, without keeping it alive.
    Runtime::Ref<Runtime::Transform> held(gimbal->Gimbal());
    Runtime::Destroy(body->GetGameObject());
    engine.RunFrames(3);
    EXPECT_FALSE(held) << "the gimbal and the body on it do not outlive the car";
}
