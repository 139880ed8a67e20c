/*
 * Checks that a viewer scene can be laid over a running race and taken away again. Opening it
 * switches off the race's renderers and cameras but leaves the track's scene visible and the
 * race's objects active, so their routines go on. Closing it restores what was hidden, and
 * components that were already off must stay off.
 */
#include "game/replay/ReplayOverlay.h"
#include "game/replay/ReplaySession.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace
{
// Counts frames in a routine, as the race's timers and delayed uploads run.
class Ticker : public Runtime::Component
{
public:
    int Ticks = 0;
    void Start() override { StartRoutine(Tick(*this)); }

private:
    // The loop has no end of its own and adds one tick per frame for as long as the routine is
    // run.
    static Runtime::Routine Tick(Ticker& self)
    {
        for (;;)
        {
            ++self.Ticks;
            co_await Runtime::NextFrame();
        }
    }
};
} // namespace

TEST(ReplayOverlay, HidesWhatTheRaceShowsWhileItKeepsRunningAndShowsItAgain)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    // The viewer is opened by name, so a builder for it has to be registered first.
    Runtime::SceneManager::Register("OverlayViewer",
                                    [](Runtime::Scene& scene) { scene.CreateGameObject("Viewer"); });
    Runtime::Scene& race = Runtime::SceneManager::CreateScene("OverlayRace");
    Runtime::Scene& track = Runtime::SceneManager::CreateScene("OverlayTrack");
    Runtime::GameObject& car = race.CreateGameObject("Car");
    auto& body = car.AddComponent<Runtime::MeshRenderer>();
    auto& ticker = car.AddComponent<Ticker>();
    auto& camera = race.CreateGameObject("RaceCamera").AddComponent<Runtime::Camera>();
    auto& off = race.CreateGameObject("AlreadyOff").AddComponent<Runtime::MeshRenderer>();
    off.SetEnabled(false);
    auto& road = track.CreateGameObject("Road").AddComponent<Runtime::MeshRenderer>();
    engine.RunFrames(2);

    // Names the scene to be left visible and has to be set before the overlay opens.
    ReplaySession::Current().TrackScene = "OverlayTrack";
    ASSERT_TRUE(ReplayOverlay::Open("OverlayViewer"));
    // The opened scene is looked up after a frame has run, as is the closed one below.
    engine.RunFrames(1);
    ASSERT_NE(Runtime::SceneManager::GetSceneByName("OverlayViewer"), nullptr);
    EXPECT_FALSE(body.Enabled());
    EXPECT_FALSE(camera.Enabled());
    EXPECT_TRUE(road.Enabled()) << "the track is what the viewer shows";
    EXPECT_TRUE(car.ActiveSelf());
    // Taken after the overlay has opened, so the ten further ticks fall wholly behind the viewer.
    const int ticks = ticker.Ticks;
    engine.RunFrames(10);
    EXPECT_EQ(ticker.Ticks, ticks + 10) << "the race's routines go on behind the viewer";

    ReplayOverlay::Close("OverlayViewer");
    engine.RunFrames(1);
    EXPECT_EQ(Runtime::SceneManager::GetSceneByName("OverlayViewer"), nullptr);
    EXPECT_TRUE(body.Enabled());
    EXPECT_TRUE(camera.Enabled());
    EXPECT_FALSE(off.Enabled()) << "what was off before stays off";
    EXPECT_TRUE(ReplaySession::Current().Hidden.empty());
}
