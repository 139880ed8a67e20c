/*
 * Follows the thrusters from input to look. CarNozzlesModule passes boost power and speeds to a
 * CarNozzlesController, which eases the power and turns tilt and speed into inputs for its
 * CarNozzleView objects. A view swings its two joints and switches between a normal and a nitro
 * StateController. The first tests run on small hand-built rigs, the later ones on whole car
 * models and on a car with its modules. Each test creates the Engine before the objects, and a rig
 * must come after it because its members create objects as they are initialised.
 */
#include "content/models/CarModels.h"
#include "content/models/CarThrusters.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/graphics/CarColorSetter.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "game/vehicle/graphics/CarNozzlesController.h"
#include "game/vehicle/graphics/CarNozzlesModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Runtime;

namespace
{
// An emitter and a trail per state under one nozzle, the joints as plain children.
struct NozzleRig
{
    // The members initialise in declaration order and each names its parent, so a parent has to
    // stay above its children. The chain is Nozzle, Graphics, Horizontal, Vertical, with the
    // effects under Vertical, so they follow both joints.
    GameObject& go = CreateGameObject("Nozzle");
    GameObject& graphics = Child("Graphics", go);
    GameObject& horizontal = Child("Horizontal", graphics);
    GameObject& vertical = Child("Vertical", horizontal);
    ParticleSystem& normalFlame = Child("Idle", vertical).AddComponent<ParticleSystem>();
    ParticleSystem& nitroFlame = Child("Flame", vertical).AddComponent<ParticleSystem>();
    TrailRenderer& nitroTrail = Child("Trail", vertical).AddComponent<TrailRenderer>();

    static GameObject& Child(const char* name, GameObject& parent)
    {
        GameObject& child = CreateGameObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }

    // Adds the view to the nozzle object, so call it once per rig. The default curve maps an input
    // of -1 to 1 onto -30 to 30 degrees, for example 0.5 onto 15.
    CarNozzleView& View(bool mirrored, AnimationCurve angle = AnimationCurve::Linear(-1, -30, 1, 30))
    {
        CarNozzleView::Settings settings;
        // The last argument tells the two joints apart: with false the joint turns about its local
        // z axis, with true about y and in the opposite sense, as the mirrored test's expected
        // angles show.
        settings.VerticalAxisController = AxisController(vertical.GetTransform(), angle, false);
        settings.HorizontalAxisController = AxisController(horizontal.GetTransform(), angle, true);
        settings.MirrorGraphics = mirrored;
        settings.GraphicsParent = graphics.GetTransform();
        settings.Normal.Particles = {&normalFlame};
        settings.Nitro.Particles = {&nitroFlame};
        settings.Nitro.Trail = &nitroTrail;
        return go.AddComponent<CarNozzleView>(std::move(settings));
    }
};

// One unmirrored nozzle under a controller. The view is built from the nozzle member, so it has to
// be declared after it.
struct ControllerRig
{
    GameObject& plane = CreateGameObject("Plane");
    GameObject& body = CreateGameObject("Body");
    NozzleRig nozzle;
    CarNozzleView& view = nozzle.View(false);

    CarNozzlesController& Controller()
    {
        CarNozzlesController::Settings settings;
        settings.OrientationPlane = plane.GetTransform();
        settings.Nozzles = {&view};
        // Both curves return their argument between 0 and 1, so the tests can read the plain tilt
        // and speed shares from the nozzle's inputs.
        settings.VerticalAngleToInputCurve = AnimationCurve::Linear(0, 0, 1, 1);
        settings.SpeedToInputCurve = AnimationCurve::Linear(0, 0, 1, 1);
        return body.AddComponent<CarNozzlesController>(std::move(settings));
    }
};

bool Near(Vector3 a, Vector3 b)
{
    return (a - b).Magnitude() < 1e-3f;
}
} // namespace

TEST(CarNozzlesControllerTest, TiltAngleAndSideDriveTheVerticalInput)
{
    struct Case
    {
        const char* name;
        Quaternion body;
        float angle;
        float side;
        float vertical; // e × −d, with e the tilt's share of 90°
    };
    // Rolling about +z by a positive angle lifts the right side: the up axis leans left.
    const Case cases[] = {
        {"Level", Quaternion::Identity(), 0.0f, 0.0f, 0.0f},
        {"PitchOnly", Quaternion::Euler(-30, 0, 0), 0.0f, 0.0f, 0.0f},
        {"LeftSideDown", Quaternion::Euler(0, 0, 30), 30.0f, 1.0f, -1.0f / 3.0f},
        {"RightSideDown", Quaternion::Euler(0, 0, -30), 30.0f, -1.0f, 1.0f / 3.0f},
        {"PastNinetyClamps", Quaternion::Euler(0, 0, -120), 120.0f, -1.0f, 1.0f},
        {"UpsideDownLeft", Quaternion::Euler(0, 0, 150), 150.0f, 1.0f, -1.0f},
    };
    // For LeftSideDown the share is 30 / 90 = 1/3, and side 1 turns it into -1/3. For
    // PastNinetyClamps 120 / 90 is held at 1, and side -1 gives +1. Pitch alone leaves angle and
    // side at 0.
    for (const Case& c : cases)
    {
        Engine engine;
        ControllerRig rig;
        CarNozzlesController& controller = rig.Controller();
        // The plane has turned with the car; only the roll counts.
        rig.plane.GetTransform().SetRotation(Quaternion::Euler(0, 70, 0));
        // The yaw stands on the left, so the case's rotation is applied in the car's own frame,
        // after the turn it shares with the plane.
        rig.body.GetTransform().SetRotation(Quaternion::Euler(0, 70, 0) * c.body);
        const CarNozzlesController::Tilt tilt =
            CarNozzlesController::TiltOf(rig.plane.GetTransform(), rig.body.GetTransform());
        EXPECT_NEAR(tilt.Angle, c.angle, 1e-2f) << c.name;
        EXPECT_EQ(tilt.Side, c.side) << c.name;
        // A zero time step leaves the eased power where it is, but the tilt still reaches the
        // nozzles.
        controller.Step(0.0f);
        EXPECT_NEAR(rig.view.VerticalAxis().Input, c.vertical, 1e-4f) << c.name;
    }
}

TEST(CarNozzlesControllerTest, PowerEasesAQuarterSecondFractionPerFrameAndNozzlesGetItsMagnitude)
{
    Engine engine;
    ControllerRig rig;
    CarNozzlesController& controller = rig.Controller();
    struct Frame
    {
        float target, dt, current;
    };
    // Each frame covers dt / 0.25 of the remaining way, held between 0 and 1. From 0 to 1 with 0.1
    // s that is 0.4, then 0.4 + 0.6 × 0.4 = 0.64. The last row goes half the way from 0.8 to -1:
    // 0.8 - 1.8 × 0.5 = -0.1.
    const Frame frames[] = {
        {1.0f, 0.1f, 0.4f},    // 40 % of the way
        {1.0f, 0.1f, 0.64f},   // 40 % of what is left
        {1.0f, -0.1f, 0.64f},  // a negative frame moves nothing
        {1.0f, 0.5f, 1.0f},    // a long frame lands on the target, never past it
        {0.0f, 0.05f, 0.8f},   // back down
        {-1.0f, 0.125f, -0.1f} // below zero: nozzles read its size
    };
    // The rows share one controller, and each starts from the power the row before it left, so
    // their order matters.
    for (const Frame& f : frames)
    {
        controller.SetPower(f.target);
        controller.Step(f.dt);
        EXPECT_NEAR(controller.CurrentPower(), f.current, 1e-5f) << f.target << " " << f.dt;
        // The nozzle gets the size without the sign: in the last row it reads 0.1 while the
        // controller holds -0.1.
        EXPECT_NEAR(rig.view.Power(), std::fabs(f.current), 1e-5f);
    }
}

TEST(CarNozzlesControllerTest, SpeedShareDrivesTheHorizontalInputAndAZeroMaximumReadsAsStill)
{
    Engine engine;
    ControllerRig rig;
    CarNozzlesController& controller = rig.Controller();
    controller.SetCurrentSpeed(20.0f);
    controller.SetMaxSpeed(50.0f);
    controller.Step(0.02f);
    // The share is current speed over maximum speed: 20 / 50 = 0.4.
    EXPECT_NEAR(rig.view.HorizontalAxis().Input, 0.4f, 1e-5f);
    // The current speed is still 20 here, so the input of 0 comes from the handling of a zero
    // maximum and not from a standing car.
    controller.SetMaxSpeed(0.0f);
    controller.Step(0.02f);
    EXPECT_EQ(rig.view.HorizontalAxis().Input, 0.0f);
}

TEST(CarNozzleViewTest, NitroLookShowsOnlyAboveFiveHundredths)
{
    Engine engine;
    NozzleRig rig;
    CarNozzleView& view = rig.View(false);
    // Created idle.
    EXPECT_TRUE(rig.normalFlame.emissionEnabled);
    EXPECT_FALSE(rig.nitroFlame.emissionEnabled);
    EXPECT_FALSE(rig.nitroTrail.emitting);
    // The limit itself still belongs to the normal look: 0.05 shows no nitro and 0.0501 does. One
    // view runs through all the rows, so the last one also checks the way back from nitro to
    // normal.
    const std::pair<float, bool> cases[] = {
        {0.0f, false}, {0.05f, false}, {0.0501f, true}, {1.0f, true}, {0.049f, false}};
    for (const auto& [power, nitro] : cases)
    {
        view.SetPower(power);
        EXPECT_EQ(view.IsNitroShown(), nitro) << power;
        // The two looks exclude each other, so the normal flame has to stop whenever the nitro
        // flame starts.
        EXPECT_EQ(rig.normalFlame.emissionEnabled, !nitro) << power;
        EXPECT_EQ(rig.nitroFlame.emissionEnabled, nitro) << power;
        EXPECT_EQ(rig.nitroTrail.emitting, nitro) << power;
    }
}

TEST(CarNozzleViewTest, MirroredNozzleTurnsItsGraphicsAndFlipsTheJointSenses)
{
    // Uneven on purpose, so reading the curve at −input shows.
    const AnimationCurve angle = AnimationCurve::Linear(-1, -10, 1, 30);
    struct Case
    {
        bool mirrored;
        float input;
        Vector3 vertical; // local Euler angles
        Vector3 horizontal;
    };
    // The curve is 10 + 20 × input. The vertical joint turns by mirror × curve(mirror × input):
    // mirrored at -0.5 that is -curve(0.5) = -20. The horizontal joint reads the curve at the
    // unchanged input and only its sign depends on the mirror: unmirrored at 1 it is -30, mirrored
    // +30. At -0.5 the curve gives 0, so three of the expected angles there are 0.
    const Case cases[] = {
        {false, 1.0f, {0, 0, 30}, {0, -30, 0}},
        {true, 1.0f, {0, 0, 10}, {0, 30, 0}}, // −1 × curve(−1) and +curve(1)
        {false, -0.5f, {0, 0, 0}, {0, 0, 0}},
        {true, -0.5f, {0, 0, -20}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Engine engine;
        NozzleRig rig;
        CarNozzleView& view = rig.View(c.mirrored, angle);
        EXPECT_EQ(view.Mirror(), c.mirrored ? -1.0f : 1.0f);
        // Mirroring is a half turn of the graphics parent, not a negative scale, so forward ends
        // up pointing back.
        const Vector3 turned = rig.graphics.GetTransform().LocalRotation() * Vector3::Forward();
        EXPECT_TRUE(Near(turned, c.mirrored ? Vector3::Back() : Vector3::Forward())) << c.mirrored;
        view.SetVerticalInput(c.input);
        view.SetHorizontalInput(c.input);
        // Both inputs are set before the axes are applied, and the joint transforms are read only
        // after this call.
        view.ApplyAxes();
        EXPECT_TRUE(Near(view.VerticalAxis().LocalEulerAngles(view.Mirror()), c.vertical))
            << c.mirrored << c.input;
        EXPECT_TRUE(Near(view.HorizontalAxis().LocalEulerAngles(view.Mirror()), c.horizontal))
            << c.mirrored << c.input;
        const Quaternion expected = Quaternion::Euler(c.vertical);
        // Compares the transforms themselves as rotations, since different Euler angles can
        // describe the same one. The checks above only cover the computed angles.
        EXPECT_LT(Quaternion::Angle(rig.vertical.GetTransform().LocalRotation(), expected), 0.01f);
        EXPECT_LT(
            Quaternion::Angle(rig.horizontal.GetTransform().LocalRotation(), Quaternion::Euler(c.horizontal)),
            0.01f);
    }
}

TEST(StateControllerTest, SetColorPaintsEmittersAndTrailKeepingAlphaAndHonoursTheIgnoreFlags)
{
    const Color paint(0.9f, 0.2f, 0.1f, 1.0f);
    const Color original(0.1f, 0.5f, 1.0f, 1.0f);
    const std::vector<GradientAlphaKey> alpha = {{1.0f, 0.0f}, {0.4f, 0.6f}, {0.0f, 1.0f}};
    // Runs the four combinations of the flags, which shows that neither flag affects the other's
    // part.
    for (bool ignoreParticles : {false, true})
        for (bool ignoreTrail : {false, true})
        {
            Engine engine;
            auto& emitter = CreateGameObject("Flame").AddComponent<ParticleSystem>();
            emitter.SetStartColor(original);
            // Emitted before the repaint, so there are live particles in the old colour. SetColor
            // has to reach these as well as the start colour of later ones.
            emitter.Emit(3);
            auto& trail = CreateGameObject("Trail").AddComponent<TrailRenderer>();
            // Three colour keys on purpose: a repaint leaves two, at 0 and 1, so a count of 3
            // shows that the gradient was left alone.
            trail.colorGradient = Gradient({{original, 0.0f}, {original, 0.5f}, {original, 1.0f}}, alpha);
            StateController state;
            state.Particles = {&emitter};
            state.IgnoreParticlesColoring = ignoreParticles;
            state.Trail = &trail;
            state.IgnoreTrailColoring = ignoreTrail;

            state.SetColor(paint);

            const Color particles = ignoreParticles ? original : paint;
            EXPECT_EQ(emitter.startColorMin, particles);
            EXPECT_EQ(emitter.startColorMax, particles);
            // Without this check an emitter with no particles would pass the loop below without
            // comparing anything.
            ASSERT_EQ(emitter.ParticleCount(), 3);
            for (const Particle& p : emitter.Particles())
                EXPECT_EQ(p.startColor, particles);
            const auto& keys = trail.colorGradient.ColorKeys();
            if (ignoreTrail)
                EXPECT_EQ(keys.size(), 3u);
            else
            {
                ASSERT_EQ(keys.size(), 2u);
                EXPECT_EQ(keys[0].color, paint);
                EXPECT_EQ(keys[0].time, 0.0f);
                EXPECT_EQ(keys[1].color, paint);
                EXPECT_EQ(keys[1].time, 1.0f);
            }
            // The alpha keys must survive in both cases, so the trail still fades out along its
            // length after a repaint.
            const auto& kept = trail.colorGradient.AlphaKeys();
            ASSERT_EQ(kept.size(), alpha.size());
            for (size_t i = 0; i < alpha.size(); ++i)
            {
                EXPECT_EQ(kept[i].alpha, alpha[i].alpha);
                EXPECT_EQ(kept[i].time, alpha[i].time);
            }
        }
}

TEST(StateControllerTest, SetActiveStopsAtTheFirstMissingEmitterButStillSwitchesTheTrail)
{
    Engine engine;
    auto& first = CreateGameObject("First").AddComponent<ParticleSystem>();
    auto& after = CreateGameObject("After").AddComponent<ParticleSystem>();
    auto& trail = CreateGameObject("Trail").AddComponent<TrailRenderer>();
    StateController state;
    // The empty reference sits between two live emitters. The walk ends there, so the first
    // emitter is off and the last keeps its enabled state, while the trail is still switched.
    state.Particles = {&first, Ref<ParticleSystem>(), &after};
    state.Trail = &trail;
    state.SetActive(false);
    EXPECT_FALSE(first.emissionEnabled);
    EXPECT_TRUE(after.emissionEnabled);
    EXPECT_FALSE(trail.emitting);
}

TEST(CarThrustersTest, EveryModelGetsNozzlesThatTakeTheTertiaryColourAndLevelAgainstTheLean)
{
    for (int model = 0; model < CarModels::TemplateCount; ++model)
    {
        Engine engine;
        GameObject& body = CreateGameObject("Body");
        // Build hangs the nozzles controller under a child of this name, so the point has to exist
        // before Build is called.
        GameObject& point = CreateGameObject("Thrusters");
        point.GetTransform().SetParent(&body.GetTransform(), false);
        point.GetTransform().SetLocalPosition(Vector3(0, 0.25f, -2.1f));
        CarModels::Build(body, model);
        auto* controller = body.GetComponentInChildren<CarNozzlesController>();
        ASSERT_NE(controller, nullptr) << model;
        EXPECT_EQ(controller->GetTransform().Parent(), &point.GetTransform());
        ASSERT_FALSE(controller->Nozzles().empty());

        const Color tertiary(0.1f, 0.9f, 0.3f, 1.0f);
        // Only the colour setter is called. The nozzles get the third colour because Build has
        // already connected the two.
        body.GetComponentInChildren<CarColorSetter>()->SetColor(Color::White(), Color::White(), tertiary);
        // The body leans 20° to one side: the slots roll back towards level.
        body.GetTransform().SetRotation(Quaternion::Euler(0, 0, 20));
        engine.Step();
        engine.Step();
        for (const auto& ref : controller->Nozzles())
        {
            CarNozzleView* nozzle = ref.Get();
            ASSERT_NE(nozzle, nullptr);
            EXPECT_FALSE(nozzle->IsNitroShown());
            // The slot is the transform that the vertical axis turns, and the nitro flame hangs
            // directly under it.
            const Transform* slot = nozzle->VerticalAxis().Transform.Get();
            ASSERT_NE(slot, nullptr);
            // The slot's right axis is level in world space although the body leans by 20 degrees,
            // so the joint has taken the lean back out. The tolerance of 0.02 is a little over one
            // degree.
            EXPECT_NEAR(slot->Right().y, 0.0f, 0.02f) << model;
            EXPECT_GT(slot->Forward().z, 0.9f) << "exhaust points back, model " << model;
            auto* flare = slot->GetGameObject().GetTransform().Find("NitroFlame");
            ASSERT_NE(flare, nullptr);
            EXPECT_EQ(flare->GetGameObject().GetComponent<ParticleSystem>()->startColorMin, tertiary);
        }
    }
}

TEST(CarThrustersTest, ABareModelCarriesItsThrustersAndARebuildReplacesThem)
{
    Engine engine;
    GameObject& model = CreateGameObject("CarModel");
    // There is no "Thrusters" child here, so the controller goes directly under the model.
    CarModels::Build(model, 0);
    auto* first = model.GetComponentInChildren<CarNozzlesController>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), &model.GetTransform());
    // A one-nozzle model: the old pair is gone from searches at once.
    CarModels::Build(model, 2);
    auto* second = model.GetComponentInChildren<CarNozzlesController>();
    ASSERT_NE(second, nullptr);
    // After the rebuild the old pointer is only compared, never dereferenced, because its
    // controller has been replaced.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Nozzles().size(), 1u);
}

namespace
{
// A fixed readout standing in for the car controller.
class FixedSpeedometer : public BaseModule, public ISpeedometer
{
public:
    // This type has no members to list. The static local is built on the first call, so the
    // returned reference stays valid.
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override
    {
        static const auto table = Hollowpine::Core::Architecture::MemberTable::Of<FixedSpeedometer>({});
        return table;
    }
    float CurrentSpeed() const override { return 12.0f; }
    float MaxSpeed() const override { return 48.0f; }
};

} // namespace

TEST(CarNozzlesModuleTest, FullPowerOnlyWhileTheBoostRuns)
{
    Engine engine{EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    GameObject& car = CreateGameObject("Car");
    auto& modules = car.AddComponent<ModulesController>();
    auto& nitro = car.AddComponent<CarNitroModule>();
    nitro.Fuel().SetMaxValue(100.0f);
    nitro.Fuel().SetValue(50.0f);
    nitro.SetFuelConsumption(10.0f);
    nitro.SetNitroDuration(2.0f);
    car.AddComponent<FixedSpeedometer>();
    auto& module = car.AddComponent<CarNozzlesModule>();
    GameObject& model = CreateGameObject("Model");
    model.GetTransform().SetParent(&car.GetTransform(), false);
    // Empty settings mean no nozzles to move: this controller only takes in the values that the
    // module feeds it.
    auto& nozzles = model.AddComponent<CarNozzlesController>(CarNozzlesController::Settings{});
    // The thrusters are the ones the graphics module shows, followed as they change.
    auto& graphics = car.AddComponent<CarGraphicsModule>();
    modules.Initialize(nullptr);
    // Initialising alone finds no thrusters, even though a controller already sits under the car.
    // The module gets one only through the graphics module, in the next line.
    EXPECT_EQ(module.NozzlesController(), nullptr);
    graphics.SetCarNozzlesController(&nozzles);
    ASSERT_EQ(module.NozzlesController(), &nozzles);
    modules.Play();
    engine.RunFrames(2);
    EXPECT_EQ(nozzles.Power(), 0.0f);
    EXPECT_EQ(nozzles.CurrentSpeed(), 12.0f);
    EXPECT_EQ(nozzles.MaxSpeed(), 48.0f);

    nitro.StartNitro();
    ASSERT_TRUE(nitro.IsNitroActivated());
    engine.RunFrames(1);
    // Power is the target and jumps to 1 within a frame. CurrentPower is the eased value and comes
    // later.
    EXPECT_EQ(nozzles.Power(), 1.0f);
    engine.RunFrames(60);
    EXPECT_EQ(nozzles.Power(), 1.0f);
    // At 60 frames a second each frame covers (1/60) / 0.25 = 1/15 of the rest, so after about 61
    // frames roughly 1.5 % is left.
    EXPECT_GT(nozzles.CurrentPower(), 0.95f);
    // That makes 1 + 60 + 72 = 133 frames since the start, past the 120 that two seconds take.
    engine.RunFrames(72); // the 2 s boost is over
    ASSERT_FALSE(nitro.IsNitroActivated());
    EXPECT_EQ(nozzles.Power(), 0.0f);

    // Paused, the routine stops feeding the thrusters.
    modules.Pause();
    EXPECT_FALSE(module.IsRunning());
    // The module feeds 0 or 1 in this test, so a 0.5 that survives two frames proves that nothing
    // was written while paused. After Play a single frame overwrites it with 0.
    nozzles.SetPower(0.5f);
    engine.RunFrames(2);
    EXPECT_EQ(nozzles.Power(), 0.5f);
    modules.Play();
    engine.RunFrames(1);
    EXPECT_EQ(nozzles.Power(), 0.0f);
}
