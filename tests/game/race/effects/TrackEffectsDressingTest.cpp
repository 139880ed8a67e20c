/*
 * Loads each track scene in both of its variants and counts the effects found there, to catch a
 * layout that was left undressed. Every pass loads the scene, picks the variant, runs two frames
 * and then searches for the components afresh, since those of the previous scene are no longer
 * valid. The confetti trigger is also measured against the finish line, because it has to belong
 * to the chosen layout.
 */
#include "content/scenes/Track_Scenes.h"
#include "content/tracks/dressing/DuskLighting.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/TrackVariantsSwitcher.h"
#include "game/race/effects/Billboard.h"
#include "game/race/effects/ConfettiTrigger.h"
#include "game/race/effects/FakeLight.h"
#include "game/race/effects/MaterialTextureUVOffset.h"
#include "game/race/effects/OnTriggerEnterDelegator.h"
#include "game/race/effects/ParticleSystemAttractToPlayer.h"
#include "game/race/effects/RandomValueGenerator.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/platform/Paths.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Runtime;

// Every layout a player can race shows the track effects, and the final-lap confetti belongs to
// the chosen layout's own finish.
TEST(TrackEffectsDressingTest, EveryLayoutIsDressedWithItsEffects)
{
    // Scenes are loaded from the source tree's content; the override is static and is reset at the
    // end.
    Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
    Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
    engine.AddSystem<PhysicsSystem>();
    // The scenes have to be registered before they can be loaded by name.
    RegisterTrackScenes();
    const std::vector<std::pair<std::string, int>> layouts = {{"Track_Harbour", 0}, {"Track_Harbour", 1},
                                                              {"Track_Canyon", 0},  {"Track_Canyon", 1},
                                                              {"Track_Ridge", 0},   {"Track_Ridge", 1}};
    for (const auto& [sceneName, variant] : layouts)
    {
        SCOPED_TRACE(sceneName + " variant " + std::to_string(variant));
        ASSERT_TRUE(SceneManager::LoadScene(sceneName));
        auto* switcher = SceneManager::FindObjectOfType<TrackVariantsSwitcher>();
        ASSERT_NE(switcher, nullptr);
        // The variant is chosen before the frames run, so that the counts below describe that
        // layout.
        switcher->SetVariant(variant);
        engine.RunFrames(2);

        const auto boards = SceneManager::FindObjectsOfType<Billboard>();
        EXPECT_GE(boards.size(), 10u);
        for (const Billboard* board : boards)
        {
            EXPECT_GE(board->_textures.size(), 2u);
            EXPECT_GE(board->Current(), 0) << "showing a picture from the start";
        }
        EXPECT_GE(SceneManager::FindObjectsOfType<FakeLight>().size(), 12u);
        EXPECT_GE(SceneManager::FindObjectsOfType<ParticleSystemAttractToPlayer>().size(), 4u);
        EXPECT_GE(SceneManager::FindObjectsOfType<MaterialTextureUVOffset>().size(), 1u);
        EXPECT_EQ(SceneManager::FindObjectsOfType<RandomValueGenerator>().size(), 1u);

        const auto confetti = SceneManager::FindObjectsOfType<ConfettiTrigger>();
        ASSERT_EQ(confetti.size(), 1u) << "only the chosen layout's gantry";
        EXPECT_EQ(confetti[0]->_particles.size(), 4u);
        auto* delegator = confetti[0]->GetGameObject().GetComponentInChildren<OnTriggerEnterDelegator>();
        ASSERT_NE(delegator, nullptr);
        // One subscriber means that one car entering sets the confetti off once and not twice.
        EXPECT_EQ(delegator->_onTriggerEnter.SubscriberCount(), 1u);
        EXPECT_EQ(delegator->GetGameObject().Layer(), 2) << "the cars' ground rays never see it";
        // Just before the layout's finish line, in its driving direction.
        auto* manager = SceneManager::FindObjectOfType<CheckPointsManager>();
        ASSERT_NE(manager, nullptr);
        const Transform& line = manager->Triggers()[0]->GetTransform();
        // Distance from the trigger to the line, measured along the driving direction. It is
        // positive while the line is still ahead, so a trigger 3 m short of it gives 3 and one
        // behind the line gives a negative value.
        const float before =
            Vector3::Dot(line.Position() - delegator->GetTransform().Position(), line.Forward());
        EXPECT_GT(before, 1.0f);
        EXPECT_LT(before, 6.0f);

        auto* dusk = SceneManager::FindObjectOfType<DuskLighting>();
        ASSERT_NE(dusk, nullptr);
        // Only the second Harbour layout is lit for dusk; this also shows that the lighting
        // follows the variant and not just the scene.
        EXPECT_EQ(dusk->IsDusk(), sceneName == "Track_Harbour" && variant == 1);
    }
    Paths::ResetOverrides();
}
