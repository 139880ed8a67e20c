/*
 * Checks the two timed sequences of the race controller: the countdown before the start, and the
 * delay between the finish and the results. The fixture puts a checkpoint manager and a race with
 * one driver into a container, injects them into the controller and only then initialises it. What
 * the race and the controller raise goes into a journal together with the game time, so a test can
 * compare both order and timing.
 */
#include "game/race/RaceController.h"
#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/models/application/UserProfile.h"
#include "game/race/CheckPointTrigger.h"
#include "game/race/CheckPointsManager.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Runtime;
using Hollowpine::Core::Architecture::DI;

namespace
{
// The controller is constructed with a component, and this empty one serves for that.
class Holder : public Component
{
};

class RaceControllerTest : public ::testing::Test
{
protected:
    RaceControllerTest()
    {
        GameObject& level = scene.CreateGameObject("Level");
        manager = &level.AddComponent<CheckPointsManager>();
        GameObject& lineObject = scene.CreateGameObject("Line");
        lineObject.AddComponent<BoxCollider>().SetIsTrigger(true);
        line = &lineObject.AddComponent<CheckPointTrigger>(true, false, true, false);
        manager->triggersOrder = {Ref<CheckPointTrigger>(line)};
        // With one lap and a single line, the first crossing starts the race and the second
        // finishes it.
        manager->lapCount = 1;
        manager->Initialize();
        GameObject& car = scene.CreateGameObject("Car");
        car.SetTag("Player");
        player = &car.AddComponent<BoxCollider>();

        auto profile = std::make_shared<Montaro::Models::Application::UserProfile>();
        profile->Id = 77;
        auto driver = std::make_shared<DriverData>();
        driver->User = profile;
        race->AddDriver(driver, true);

        container.Set(*manager);
        container.Set(race);
        controller =
            std::make_shared<RaceController>(scene.CreateGameObject("Holder").AddComponent<Holder>());
        // The container must already hold the manager and the race at this point, and Initialize
        // comes after the injection.
        DI::Inject(*controller, container);
        controller->Initialize();
        race->OnCountdown.Subscribe([this](int n) { Note(std::to_string(n)); });
        race->OnStarted.Subscribe([this] { Note("start"); });
        race->OnFinished.Subscribe([this] { Note("finished"); });
        controller->OpenLeaderboardWindow = [this] { Note("leaderboard"); };
    }

    void Note(const std::string& what)
    {
        // Writes entries such as "3@20", with the time in tenths of a second. The time is rounded,
        // not cut off, because summed frame times can end up just below a mark: 1.9999 s must give
        // 20, not 19.
        journal.push_back(what + "@" + std::to_string(static_cast<int>(std::lround(Time::Seconds() * 10))));
    }

    Engine engine{EngineOptions{.headless = true, .frameTime = 0.05}};
    Scene& scene = SceneManager::CreateScene("Race");
    IOCContainer container;
    std::shared_ptr<Race> race = std::make_shared<Race>();
    std::shared_ptr<RaceController> controller;
    CheckPointsManager* manager = nullptr;
    CheckPointTrigger* line = nullptr;
    Collider* player = nullptr;
    std::vector<std::string> journal;
};
} // namespace

TEST_F(RaceControllerTest, CountdownWaitsTwoSecondsThenCountsDownOneSecondApart)
{
    ASSERT_EQ(controller->GetCheckPointsManager(), manager);
    ASSERT_EQ(controller->GetRace(), race);
    controller->StartCountdown();
    // 120 frames of 0.05 s are 6 s, one second past the expected start, so an extra event after it
    // would also be caught.
    engine.RunFrames(120);
    // Times in tenths of a second of game time.
    EXPECT_EQ(journal, (std::vector<std::string>{"3@20", "2@30", "1@40", "start@50"}));
}

TEST_F(RaceControllerTest, FinishStoresThePlayersTimeAndOpensResultsTwoSecondsLaterInGameTime)
{
    line->OnTriggerEnter(*player);
    engine.RunFrames(40); // 2 s of racing
    line->OnTriggerEnter(*player);
    ASSERT_TRUE(manager->IsRaceFinished());
    // 40 frames of 0.05 s lie between the two crossings.
    EXPECT_NEAR(race->Player()->Time, 2.0f, 1e-3f);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].substr(0, 9), "finished@");

    // A pausing window holds the time scale at 0: the results wait.
    Time::SetTimeScale(0.0f);
    // At normal speed these frames would last 5 s, well beyond the two-second delay, so a delay
    // measured in real time or in frames would open the results here.
    engine.RunFrames(100);
    EXPECT_EQ(journal.size(), 1u);
    Time::SetTimeScale(1.0f);
    // 39 frames are 1.95 s, just short of the delay. The two after them reach 2.05 s, one frame
    // more than needed, so rounding at the 2 s mark does not matter.
    engine.RunFrames(39);
    EXPECT_EQ(journal.size(), 1u);
    engine.RunFrames(2);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1].substr(0, 12), "leaderboard@");
}
