/*
 * Checks particles, trails, sprites and shadows in two ways. The logic tests step a headless
 * engine by 0.1 s per frame and compare counts and positions, so expected values follow from rate,
 * lifetime and time. The drawing tests render into a small texture and compare single pixels with
 * a tolerance. The quality level is shared by the whole process and affects both groups, so tests
 * that change it have to put it back to 3.
 */
#include "RenderTestSupport.h"

#include "runtime/render/ParticleSystem.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Texture2D.h"
#include "runtime/render/TrailRenderer.h"

using namespace Runtime;

namespace
{

// Particle logic runs without graphics: these need no display.
class ParticleLogicTest : public ::testing::Test
{
protected:
    // The level is static and would otherwise carry over into later tests.
    void TearDown() override { QualitySettings::SetQualityLevel(3); }

    // Every call makes a new object, so a test can build several independent systems. The fixed
    // seed makes random values repeat from run to run.
    ParticleSystem& MakeSystem()
    {
        auto& particles = scene.CreateGameObject("Particles").AddComponent<ParticleSystem>();
        particles.SetRandomSeed(7);
        return particles;
    }

    // Declared before the scene because members are built in order: the engine has to exist when
    // CreateScene runs.
    Engine engine{EngineOptions{.headless = true, .frameTime = 0.1}};
    Scene& scene = SceneManager::CreateScene("Particles");
};

TEST_F(ParticleLogicTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLifetime)
{
    auto& particles = MakeSystem();
    particles.rateOverTime = 10.0f;
    particles.startLifetime = 1.0f;
    engine.RunFrames(5); // 0.5 s
    // 10 particles per second for 0.5 s give 5. One more or less is allowed for the moment within
    // a frame at which a particle is born.
    EXPECT_NEAR(particles.ParticleCount(), 5, 1);
    engine.RunFrames(15); // steady state: rate × lifetime
    EXPECT_NEAR(particles.ParticleCount(), 10, 1);
    // Stopping ends emission but leaves living particles to age, so the system still counts as
    // alive.
    particles.Stop();
    EXPECT_TRUE(particles.IsAlive());
    // 11 frames are 1.1 s, one frame more than the lifetime, so rounding cannot leave a last
    // particle behind.
    engine.RunFrames(11);
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_FALSE(particles.IsAlive());
}

TEST_F(ParticleLogicTest, QualityLevelCapsLivingParticles)
{
    struct Case
    {
        int level;
        int alive;
    };
    // Of 100 allowed particles, levels 3 to 0 keep 100, 75, 50 and 25. Levels out of range are
    // clamped: -4 acts like 0 and 9 like 3.
    for (const Case c : {Case{3, 100}, Case{2, 75}, Case{1, 50}, Case{0, 25}, Case{-4, 25}, Case{9, 100}})
    {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level);
        auto& particles = MakeSystem();
        particles.SetMaxParticles(100);
        // With the steady emission off, only the Emit call adds particles. It asks for 500, well
        // over the limit, so the count shows the cap itself.
        particles.emissionEnabled = false;
        particles.Emit(500);
        EXPECT_EQ(particles.ParticleCount(), c.alive);
    }
}

TEST_F(ParticleLogicTest, SimulateWithRestartFastForwardsFromAFreshStart)
{
    auto& particles = MakeSystem();
    particles.rateOverTime = 20.0f;
    particles.startLifetime = 5.0f;
    // These 50 must vanish on restart; otherwise the count below would be near 70 instead of 20 ×
    // 1 s = 20.
    particles.Emit(50);
    particles.Simulate(1.0f, true);
    EXPECT_NEAR(particles.ParticleCount(), 20, 1);
    EXPECT_NEAR(particles.Time(), 1.0f, 1e-4f);
    EXPECT_TRUE(particles.IsPlaying());
}

TEST_F(ParticleLogicTest, StartColourAndMovedParticlesAreKept)
{
    auto& particles = MakeSystem();
    particles.emissionEnabled = false;
    // Without speed, the step below leaves the positions set by hand unchanged.
    particles.startSpeed = 0.0f;
    particles.Emit(3);
    // Set after the first three were emitted. Those are coloured by hand in the loop, and the
    // fourth, emitted at the end, must take this colour by itself.
    particles.SetStartColor(Color::Red());
    for (Particle& p : particles.Particles())
    {
        p.startColor = Color::Red();
        p.position = {1, 2, 3};
    }
    engine.Step();
    // The buffer is larger than needed: GetParticles returns the number of living particles, not
    // the buffer's size.
    std::vector<Particle> copy(8);
    ASSERT_EQ(particles.GetParticles(copy), 3);
    EXPECT_EQ(copy[0].startColor, Color::Red());
    EXPECT_EQ(copy[2].position, Vector3(1, 2, 3));
    particles.Emit(1);
    EXPECT_EQ(particles.Particles()[3].startColor, Color::Red());
}

// Where nothing is drawn the system never wakes: its pool is sized at the first emission, as large
// as asked, and resized when asked again.
TEST(ParticlesWithoutVisuals, ThePoolIsSizedAtTheFirstEmission)
{
    Engine engine{EngineOptions{.headless = true, .frameTime = 0.1, .updateVisuals = false}};
    Scene& scene = SceneManager::CreateScene("Particles");
    auto& particles = scene.CreateGameObject("Particles").AddComponent<ParticleSystem>();
    particles.SetMaxParticles(4);
    EXPECT_EQ(particles.MaxParticles(), 4);
    EXPECT_EQ(particles.ParticleCount(), 0);
    particles.Emit(10);
    // Ten were asked for, but the pool holds only 4.
    EXPECT_EQ(particles.ParticleCount(), 4);
    particles.SetMaxParticles(2);
    // Shrinking the limit takes effect at once and drops living particles beyond it.
    EXPECT_EQ(particles.ParticleCount(), 2);
    const std::vector<Particle> one(1);
    // Replaces the living particles instead of adding to them: 2 become 1, not 3.
    particles.SetParticles(one);
    EXPECT_EQ(particles.ParticleCount(), 1);
    // This system has not emitted anything or been given a limit, so SetParticles has to size the
    // pool itself.
    ParticleSystem& fresh = scene.CreateGameObject("Fresh").AddComponent<ParticleSystem>();
    fresh.SetParticles(std::vector<Particle>(3));
    EXPECT_EQ(fresh.ParticleCount(), 3);
}

TEST_F(ParticleLogicTest, TrailDropsPointsAsItMovesAndForgetsOldOnes)
{
    auto& go = scene.CreateGameObject("Trail");
    auto& trail = go.AddComponent<TrailRenderer>();
    // Chosen between frame steps of 0.1 s: when the fourth frame is checked, the first point is
    // about 0.3 s old and must still be there.
    trail.time = 0.35f;
    trail.minVertexDistance = 0.5f;
    for (int i = 0; i < 3; ++i)
    {
        go.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        // One step per move, as the trail picks up the position during a frame. Each move of 1
        // unit exceeds the minimum distance of 0.5.
        engine.Step();
    }
    EXPECT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 0));
    go.GetTransform().SetPosition({2.2f, 0, 0}); // closer than minVertexDistance: no new point
    engine.Step();
    EXPECT_EQ(trail.PositionCount(), 3);
    trail.emitting = false;
    // With no new points, 0.5 s is longer than the 0.35 s a point lives, so the trail empties.
    engine.RunFrames(5);
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(RenderTest, ParticlesDrawAsCameraFacingQuads)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    MakeCamera(target, Color::Black());
    auto& go = scene.CreateGameObject("Sparks");
    go.GetTransform().SetPosition({0, 0, 5});
    // Turned away from the camera: billboards still face it.
    go.GetTransform().SetEulerAngles({0, 90, 0});
    auto& particles = go.AddComponent<ParticleSystem>();
    particles.SetSharedMaterial(std::make_shared<Material>("Particles/Additive"));
    particles.emissionEnabled = false;
    // No speed here and no shape radius below keep both particles at the same place, so their
    // quads overlap completely and the colours add up.
    particles.startSpeed = 0.0f;
    particles.startSize = 2.0f;
    particles.shapeRadius = 0.0f;
    particles.SetStartColor(Color(0.5f, 0, 0, 1));
    particles.Emit(2);
    const auto pixels = RenderAndRead(*target);
    // Two additive red halves add up to full red.
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), Color32{255, 0, 0, 255}, 3));
    // The corner lies outside the quads and must keep the background colour.
    EXPECT_TRUE(Near(At(pixels, *target, 1, 1), Color32{0, 0, 0, 255}, 1));
}

TEST_F(RenderTest, TrailRibbonShowsBehindAMovingObject)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    MakeCamera(target, Color::Black());
    auto& go = scene.CreateGameObject("Trail");
    auto& trail = go.AddComponent<TrailRenderer>();
    // Far longer than the seven frames below take, so no point expires before the picture is read.
    trail.time = 10.0f;
    trail.startWidth = trail.endWidth = 1.0f;
    trail.colorGradient = Gradient::Between(Color::Green(), Color::Green());
    for (int i = -3; i <= 3; ++i)
    {
        go.GetTransform().SetPosition({static_cast<float>(i), 0, 5});
        engine.Step();
    }
    // The frames stepped above have already drawn into the target, so it is read without another
    // render.
    const auto pixels = target->ReadPixels();
    EXPECT_TRUE(Near(At(pixels, *target, 16, 16), Color32{0, 255, 0, 255}, 2));
    // Same column but well off the one-unit-wide band, which shows that the ribbon does not fill
    // the picture.
    EXPECT_TRUE(Near(At(pixels, *target, 16, 28), Color32{0, 0, 0, 255}, 1));
}

TEST_F(RenderTest, SpritesShowTheirTexturePixelsFlippedWhenAsked)
{
    auto target = std::make_shared<RenderTexture>(32, 16);
    MakeCamera(target, Color::Black());
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color32{255, 0, 0, 255});
    texture->SetPixel(1, 0, Color32{0, 0, 255, 255});
    // Point filtering keeps the two texels from blending, so each half of the picture has one pure
    // colour.
    texture->SetFilter(FilterMode::Point);
    texture->Apply(false);
    auto& go = scene.CreateGameObject("Decal");
    go.GetTransform().SetPosition({0, 0, 1});
    // 2 px at 1 px per unit: 2 × 1 units, wider than the view at 1 unit away.
    auto& sprite = go.AddComponent<SpriteRenderer>(Sprite::Create(texture, {}, {0.5f, 0.5f}, 1.0f));

    auto pixels = RenderAndRead(*target);
    // Column 4 is in the left half and shows the red texel; column 28 is in the right half and
    // shows the blue one.
    EXPECT_TRUE(Near(At(pixels, *target, 4, 8), Color32{255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(At(pixels, *target, 28, 8), Color32{0, 0, 255, 255}, 1));

    sprite.SetFlipX(true);
    sprite.SetColor(Color(1, 1, 1, 0.5f));
    pixels = RenderAndRead(*target);
    // Flipping swaps the sides, and half opacity over black halves the colour: 255 × 0.5 is about
    // 128.
    EXPECT_TRUE(Near(At(pixels, *target, 4, 8), Color32{0, 0, 128, 255}, 2));
    EXPECT_TRUE(Near(At(pixels, *target, 28, 8), Color32{128, 0, 0, 255}, 2));
}

} // namespace

namespace
{

// A box above the ground under a slanted sun: at "Ultra" a shadow-casting light darkens the ground
// where the box blocks it; below that only blob shadows would, so the ground stays lit.
TEST_F(RenderTest, ShadowMapDarkensTheGroundBehindACasterOnlyAtTheBestQuality)
{
    auto target = std::make_shared<RenderTexture>(32, 32);
    Camera& camera = MakeCamera(target, Color::Black(), {0, 10, 0});
    camera.GetTransform().SetEulerAngles({90, 0, 0}); // looking down, +Z up the picture
    auto& sun = scene.CreateGameObject("Sun");
    // The box is centred 2 units up and the light comes down at 60°, so its shadow is shifted by
    // about 2 / tan 60° = 1.15 units towards +Z, up the picture from the box.
    sun.GetTransform().SetEulerAngles({60, 0, 0});
    auto& light = sun.AddComponent<Light>();
    light.SetShadows(LightShadows::Soft);
    // Black ambient light leaves the sun as the only source; otherwise shadowed ground could stay
    // too bright for the limit below.
    RenderSettings::SetAmbientLight(Color(0, 0, 0, 1));
    MakeMesh("Ground", Primitives::Plane(40, 40), MakeMaterial("Standard", Color::White()), {0, 0, 0});
    MakeMesh("Box", Primitives::Box(), MakeMaterial("Standard", Color::White()), {0, 2, 0});

    struct Case
    {
        int quality;
        LightShadows shadows;
        bool dark;
    };
    // The second case lowers only the quality and the third turns off only the light's own
    // shadows, so each condition is shown to be needed.
    for (const Case c : {Case{3, LightShadows::Soft, true}, Case{2, LightShadows::Soft, false},
                         Case{3, LightShadows::None, false}})
    {
        SCOPED_TRACE(c.quality);
        QualitySettings::SetQualityLevel(c.quality);
        light.SetShadows(c.shadows);
        const auto pixels = RenderAndRead(*target);
        const Color32 behind = At(pixels, *target, 16, 20);
        const Color32 open = At(pixels, *target, 16, 27);
        // The open ground must be bright in every case, so that a dark pixel behind the box means
        // shadow and not an unlit scene.
        EXPECT_GT(open.r, 200);
        if (c.dark)
            EXPECT_LT(behind.r, 100);
        else
            EXPECT_GT(behind.r, 200);
    }
    // Puts the shared level back for the tests that follow.
    QualitySettings::SetQualityLevel(3);
}

} // namespace
