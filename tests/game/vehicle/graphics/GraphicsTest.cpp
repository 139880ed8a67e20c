/*
 * Checks how a car's look reacts to its inputs: painted material slots, the brake glow, haptic
 * patterns by impulse, the ghost's see-through range and the minimap offset. Tests that need game
 * objects create the Engine first, then build the object tree, call the component and read the
 * result back from renderers or return values. The ghost swap test is the one that runs through
 * Engine::Step. It also depends on the quality level and shader globals, which are set through
 * static calls, so it clears the globals and selects level 3 again before it ends.
 */
#include "content/models/CarModels.h"
#include "content/shaders/GhostShader.h"
#include "game/vehicle/graphics/BrakeLights.h"
#include "game/vehicle/graphics/CarColorSetter.h"
#include "game/vehicle/graphics/CarGhostGraphicsModule.h"
#include "game/vehicle/graphics/CarHapticFeedbackModule.h"
#include "game/vehicle/graphics/CarMinimapSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Material.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/Shader.h"

#include <gtest/gtest.h>

using Runtime::Color;

TEST(CarColorSetterTest, TertiaryMinusOneColoursTwoSlotsButTheThrustersStillGetIt)
{
    Runtime::Engine engine;
    auto& go = Runtime::CreateGameObject("Model");
    auto& renderer = go.AddComponent<Runtime::MeshRenderer>(std::vector<std::shared_ptr<Runtime::Material>>{
        std::make_shared<Runtime::Material>("Standard"), std::make_shared<Runtime::Material>("Standard"),
        std::make_shared<Runtime::Material>("Standard")});
    // Taken before SetColor, so the last check can compare against the assets the renderer was
    // given.
    auto shared = renderer.SharedMaterials();
    // The three numbers are the slots for the first, second and third colour. With -1 the third
    // colour has no slot, so slot 2 must keep its white.
    auto& setter =
        go.AddComponent<CarColorSetter>(std::vector<CarColorSetterMeshDefinition>{{&renderer, 0, 1, -1}});
    Color nozzles;
    // The callback writes into a local by reference, so nozzles has to outlive the SetColor call
    // below.
    setter.SetNozzlesController([&](Color c) { nozzles = c; });
    setter.SetColor(Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1));
    const auto& own = renderer.Materials();
    EXPECT_EQ(own[0]->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(own[1]->GetColor("_Color"), Color(0, 1, 0, 1));
    EXPECT_EQ(own[2]->GetColor("_Color"), Color(1, 1, 1, 1)); // untouched
    EXPECT_EQ(nozzles, Color(0, 0, 1, 1));
    // The shared assets stay as they were: the renderer painted its own copies.
    EXPECT_EQ(shared[0]->GetColor("_Color"), Color(1, 1, 1, 1));
}

TEST(BrakeLightsTest, TheGlowOverTheLampsShowsOnlyWhileOn)
{
    Runtime::Engine engine;
    auto& car = Runtime::CreateGameObject("Body");
    CarModels::Build(car, 0);
    auto* lights = CarModels::FindRenderer(car)->GetGameObject().GetComponent<BrakeLights>();
    ASSERT_NE(lights, nullptr);
    auto* lamps = car.GetTransform().Find("Lamps");
    auto* glow = car.GetTransform().Find("Lamps/Glow");
    ASSERT_TRUE(lamps && glow);
    auto& lampRenderer = *lamps->GetGameObject().GetComponent<Runtime::MeshRenderer>();
    auto& glowRenderer = *glow->GetGameObject().GetComponent<Runtime::MeshRenderer>();
    // Only the red channel is compared: a lamp with red 0.3 would need a glow above 0.9.
    EXPECT_GT(glowRenderer.Materials()[0]->GetColor("_EmissionColor").r,
              lampRenderer.Materials()[0]->GetColor("_EmissionColor").r * 3.0f);
    // The glow has to be hidden straight after Build, before SetLightsOn is called at all.
    EXPECT_FALSE(glowRenderer.Enabled());
    lights->SetLightsOn(true);
    EXPECT_TRUE(glowRenderer.Enabled());
    EXPECT_TRUE(lampRenderer.Enabled());
    lights->SetLightsOn(false);
    EXPECT_FALSE(glowRenderer.Enabled());
    EXPECT_TRUE(lampRenderer.Enabled()) << "the unlit lamps stay in view";
}

TEST(CarHapticFeedbackModuleTest, CollisionThresholdsIncludeTheirBoundaries)
{
    Runtime::Engine engine;
    auto& module = Runtime::CreateGameObject("Car").AddComponent<CarHapticFeedbackModule>();
    using P = CarHapticFeedbackModule::CollisionPattern;
    // The sign of the impulse is dropped before it is classified: -800 counts as 800, which lies
    // from 500 up to but not including 15000, so it is Light.
    const std::pair<float, P> cases[] = {{0.0f, P::None},       {499.9f, P::None},    {500.0f, P::Light},
                                         {-800.0f, P::Light},   {14999.0f, P::Light}, {15000.0f, P::Strong},
                                         {-90000.0f, P::Strong}};
    for (const auto& [impulse, pattern] : cases)
        EXPECT_EQ(module.PatternFor(impulse), pattern) << impulse;
}

TEST(CarGhostGraphicsModuleTest, SeeThroughRangeFollowsQualityAndTheDisplayFades)
{
    // The first argument is a squared distance and the second the quality level. A distance of 10
    // is near enough at level 3 but not at level 2, while 4.9 is still inside the range at level
    // 0.
    EXPECT_TRUE(CarGhostGraphicsModule::UsesGhostShader(10.0f * 10.0f, 3));
    EXPECT_FALSE(CarGhostGraphicsModule::UsesGhostShader(20.0f * 20.0f, 3));
    EXPECT_FALSE(CarGhostGraphicsModule::UsesGhostShader(10.0f * 10.0f, 2));
    EXPECT_TRUE(CarGhostGraphicsModule::UsesGhostShader(4.9f * 4.9f, 0));
    EXPECT_NEAR(CarGhostGraphicsModule::OverheadAlpha(10.0f), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(CarGhostGraphicsModule::OverheadAlpha(7.0f), 0.0f);
    EXPECT_EQ(CarGhostGraphicsModule::OverheadAlpha(30.0f), 1.0f);
}

TEST(CarGhostGraphicsModuleTest, CloseGhostSwapsToTheGhostShaderAtBestQualityAndHidesBelow)
{
    // Level 3 takes the branch that swaps the shader, level 1 the one that hides the renderer.
    // IsUsingGhostShader is true in both, so it reports the range and not which of the two
    // happened.
    for (int quality : {3, 1})
    {
        Runtime::Engine engine;
        Runtime::QualitySettings::SetQualityLevel(quality);
        auto& ghost = Runtime::CreateGameObject("Ghost");
        auto& body = Runtime::CreateGameObject("Body");
        body.GetTransform().SetParent(&ghost.GetTransform(), false);
        Runtime::MeshRenderer& renderer = CarModels::Build(body, 2);
        auto& module = ghost.AddComponent<CarGhostGraphicsModule>();
        GhostShader::Register();
        // The map goes from a material's present shader to its see-through replacement, so the
        // body's "Standard" materials have an entry to swap to.
        module.SetGraphics(body.GetTransform(), {{"Standard", GhostShader::Name}});
        // The module learns the player's position from this global. The ghost stands at the
        // origin, so the distance is 3, close enough at both levels.
        Runtime::Shader::SetGlobalVector("_MONTARO_PlayerCarPosition", Runtime::Vector4(3, 0, 0, 0));
        engine.Step();
        EXPECT_TRUE(module.IsUsingGhostShader()) << quality;
        if (quality == 3)
        {
            EXPECT_TRUE(renderer.Enabled());
            EXPECT_EQ(renderer.Materials()[0]->GetShader()->Name(), "Ghost");
        }
        else
            EXPECT_FALSE(renderer.Enabled());
        // At 300 the ghost is far out of range, and one step must undo whichever change was made:
        // the renderer is visible again and the material is back on "Standard".
        Runtime::Shader::SetGlobalVector("_MONTARO_PlayerCarPosition", Runtime::Vector4(300, 0, 0, 0));
        engine.Step();
        EXPECT_FALSE(module.IsUsingGhostShader());
        EXPECT_TRUE(renderer.Enabled());
        EXPECT_EQ(renderer.Materials()[0]->GetShader()->Name(), "Standard");
        Runtime::Shader::ClearGlobals();
    }
    Runtime::QualitySettings::SetQualityLevel(3);
}

TEST(CarMinimapSourceTest, OffsetFromTheZeroPointAndHeading)
{
    Runtime::Engine engine;
    auto& car = Runtime::CreateGameObject("Car");
    car.GetTransform().SetPositionAndRotation(Runtime::Vector3(5, 1, -2),
                                              Runtime::Quaternion::Euler(0, 30, 0));
    auto& source = car.AddComponent<CarMinimapSource>();
    // Without a zero point the offset is measured to the world origin, on x and z only: (0 - 5, 0
    // - (-2)) = (-5, 2). The height of 1 plays no part.
    EXPECT_EQ(source.MinimapOffset(), Runtime::Vector2(-5, 2));
    auto& zero = Runtime::CreateGameObject("Zero");
    zero.GetTransform().SetPosition(Runtime::Vector3(10, 0, 10));
    source.SetWorldMinimapZeroPoint(&zero.GetTransform());
    // The same subtraction from the new zero point: (10 - 5, 10 - (-2)) = (5, 12).
    EXPECT_EQ(source.MinimapOffset(), Runtime::Vector2(5, 12));
    EXPECT_NEAR(source.MinimapRotation(), 30.0f, 1e-3f);
}
