/*
 * Runs the camera builder entry on its own in a headless engine and checks how its initialisation
 * ends. For each case a fresh CameraEntryRun builds a rig template with or without its parts,
 * optionally registers a car, initialises the entry and reports which of the entry's two events
 * was raised. The car has to be in the container before injection, and the event handlers have to
 * be in place before Initialize.
 */
#include "game/startup/CameraBuilderEntry.h"
#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/effects/CameraSplashEffect.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Hollowpine::Core::Architecture;

namespace
{
enum class Outcome
{
    // Still the result when neither event came within the two frames, so an entry that hangs fails
    // the comparison instead of passing for a failure.
    Pending,
    Initialized,
    Failed,
};

// One camera entry run on its own: the car registered as the player car entry would, then the
// entry's outcome after two frames.
struct CameraEntryRun
{
    // Members are initialised in this order, so the engine already exists when the scene is
    // created.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Race");
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    std::string failure;

    Outcome Run(std::vector<CameraBuilderEntry::CameraTemplate> templates, bool withCar)
    {
        if (withCar)
        {
            Runtime::GameObject& car = scene.CreateGameObject("Car");
            container->Set<Runtime::Transform>(&car.GetTransform(), "Player");
            container->Set<Runtime::Rigidbody>(&car.AddComponent<Runtime::Rigidbody>(), "Player");
        }
        auto& entry = scene.CreateGameObject("Camera").AddComponent<CameraBuilderEntry>(std::move(templates));
        entry.SetIOCContainer(container);
        // Without a car nothing is registered under "Player", so the entry goes into Initialize
        // uninjected and has to report the missing car itself.
        if (withCar)
            DI::Inject(entry, *container);
        Outcome outcome = Outcome::Pending;
        // Both subscriptions write to locals and members of this run; they are held until the
        // return, so the frames below can still reach them.
        auto done = entry.OnInitialized.SubscribeScoped([&](IInitializableAsync&)
                                                        { outcome = Outcome::Initialized; });
        auto failed = entry.OnInitializeFailed.SubscribeScoped(
            [&](IInitializableAsync&, const InitializableFailedEventArgs& args)
            {
                outcome = Outcome::Failed;
                failure = args.Message;
            });
        entry.Initialize();
        engine.RunFrames(2);
        return outcome;
    }

    CameraBuilderEntry::CameraTemplate Rig(bool withCamera, bool withSplash)
    {
        // The template captures this run by pointer, so it may only be called while the run is
        // alive. Camera and splash sit on the child "Lens", not on the returned root, so the case
        // that succeeds needs the entry to find them below the root.
        return [this, withCamera, withSplash](Runtime::Vector3, Runtime::Quaternion) -> Runtime::GameObject&
        {
            Runtime::GameObject& rig = scene.CreateGameObject("Rig");
            Runtime::GameObject& lens = scene.CreateGameObject("Lens");
            lens.GetTransform().SetParent(&rig.GetTransform(), false);
            if (withCamera)
                lens.AddComponent<Runtime::Camera>();
            if (withSplash)
                lens.AddComponent<CameraSplashEffect>(lens.AddComponent<Runtime::ParticleSystem>());
            return rig;
        };
    }
};
} // namespace

TEST(CameraBuilderEntry, FailsWithoutItsTemplateCarCameraOrSplashAndSucceedsWithAll)
{
    // Each failing row takes away exactly one of the four parts, which ties its reason to that
    // part.
    const struct
    {
        bool Template, Car, Camera, Splash;
        Outcome Expected;
        const char* Reason;
    } cases[] = {
        {false, true, true, true, Outcome::Failed, "no camera template"},
        {true, false, true, true, Outcome::Failed, "no player car"},
        {true, true, false, true, Outcome::Failed, "no camera"},
        {true, true, true, false, Outcome::Failed, "no splash effect"},
        {true, true, true, true, Outcome::Initialized, ""},
    };
    for (const auto& c : cases)
    {
        CameraEntryRun run;
        std::vector<CameraBuilderEntry::CameraTemplate> templates;
        if (c.Template)
            templates.push_back(run.Rig(c.Camera, c.Splash));
        EXPECT_EQ(run.Run(std::move(templates), c.Car), c.Expected) << c.Reason;
        // The reason only has to occur somewhere in the message, so the entry may say more around
        // it.
        EXPECT_NE(run.failure.find(c.Reason), std::string::npos) << run.failure;
        if (c.Expected == Outcome::Initialized)
        {
            EXPECT_TRUE(run.container->Contains<Runtime::Camera>("Main"));
        }
    }
}
