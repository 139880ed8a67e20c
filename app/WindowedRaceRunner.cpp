/*
 * Plays one race in a window, from option checks to the printed figures. RunIfAsked checks its
 * option values before it builds the engine, so a bad one ends with 2 and no window opens. It then
 * selects the race, signs in if a server is given, loads the race scene and steps the engine
 * itself, which lets it look at the scene between frames. The loop first waits for the scene's
 * builder, then counts frames and, when asked, queues a screenshot and leaves once that frame is
 * done. Failures after the option checks return 1.
 */
#include "app/WindowedRaceRunner.h"
#include "app/EngineSystems.h"

#include "app/RaceOnline.h"
#include "app/RaceSelection.h"
#include "content/scenes/RaceScene.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/Builder.h"
#include "game/core/common/CommandLine.h"
#include "game/online/HttpHandler.h"
#include "game/race/TrackCenterLine.h"
#include "game/race/autopilot/DriverInputs.h"
#include "game/race/autopilot/RaceAutopilot.h"
#include "game/startup/PlayerPrefsStorage.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/platform/ParseWhole.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Frame figures over the whole run, printed at the end for people measuring the renderer.
struct FrameFigures
{
    int64_t Frames = 0;
    double CpuMilliseconds = 0.0;
    int64_t DrawCalls = 0;
    int MaxDrawCalls = 0;
};
} // namespace

void WindowedRaceRunner::Declare(Hollowpine::Core::Common::CommandLine& commandLine)
{
    commandLine.Option("width", "W", "windowed race: window width in pixels (1280)")
        .Option("height", "H", "windowed race: window height in pixels (720)")
        .Option("quality", "Q", "graphics quality 0 (Low) to 3 (Ultra), kept as the player's setting")
        .Option("screenshot", "FILE", "windowed race: save a PNG of the moment --at, then exit")
        .Option("at", "SECONDS", "with --screenshot: seconds after the race scene is ready (3)")
        .Option("server", "URL", "the game server's API address (http://127.0.0.1:PORT/api/)")
        .Flag("stats", "windowed race: print frame rate, CPU time and draw calls at the end");
}

std::optional<int> WindowedRaceRunner::RunIfAsked(const Hollowpine::Core::Common::CommandLine& commandLine)
{
    const std::optional<std::string> raceText = commandLine.Value("race");
    // Having no value tells the caller to go on to the next runner; it is not an error.
    if (!raceText || commandLine.Has("headless"))
        return std::nullopt;
    RaceOptions race;
    const std::optional<int> raceId = RaceSelection::FromOption(*raceText);
    if (!raceId)
        return 2;
    race.RaceId = *raceId;
    if (const auto laps = commandLine.Value("laps"))
    {
        const auto parsed = Runtime::ParseWhole<int>(*laps);
        if (!parsed || *parsed < 1 || *parsed > 100)
        {
            std::fprintf(stderr, "montaro: --laps needs a number from 1 to 100\n");
            return 2;
        }
        race.Laps = *parsed;
    }
    Runtime::RenderSystemOptions render;
    for (const char* name : {"width", "height"})
    {
        if (const auto text = commandLine.Value(name))
        {
            const auto parsed = Runtime::ParseWhole<int>(*text);
            if (!parsed || *parsed < 64 || *parsed > 8192)
            {
                std::fprintf(stderr, "montaro: --%s needs a number of pixels from 64 to 8192\n", name);
                return 2;
            }
            (std::string(name) == "width" ? render.window.width : render.window.height) = *parsed;
        }
    }
    // Starts from the level in force, so that without --quality the SetQualityLevel call below
    // changes nothing and the printed figures still name the right level.
    int quality = Runtime::QualitySettings::GetQualityLevel();
    if (const auto text = commandLine.Value("quality"))
    {
        const auto parsed = Runtime::ParseWhole<int>(*text);
        if (!parsed || *parsed < 0 || *parsed > 3)
        {
            std::fprintf(stderr, "montaro: --quality needs a level from 0 to 3\n");
            return 2;
        }
        quality = *parsed;
        // The race scene's settings apply the stored quality, so the choice is stored as the
        // options window would.
        PlayerPrefsStorage::SaveToInt(SettingsController::GraphicsQualityKey, quality);
    }
    const std::optional<std::string> screenshot = commandLine.Value("screenshot");
    double at = 3.0;
    if (const auto text = commandLine.Value("at"))
    {
        const auto parsed = Runtime::ParseWhole<double>(*text);
        // Written as a negated comparison so that NaN is refused too: it compares false with
        // everything, and a plain test for less than 0 would let it through.
        if (!parsed || !(*parsed >= 0.0) || *parsed > 3600.0)
        {
            std::fprintf(stderr, "montaro: --at needs seconds from 0 to 3600\n");
            return 2;
        }
        at = *parsed;
    }
    const bool autopilot = commandLine.Has("autopilot");
    // A screenshot run prints the figures as well, even without --stats.
    const bool stats = commandLine.Has("stats") || screenshot.has_value();
    // Screenshots and measurements want every frame the renderer can make, not the display's pace.
    render.window.vsync = !stats;
    render.window.title = "Montaro";

    Runtime::QualitySettings::SetQualityLevel(quality);
    Runtime::Engine engine(Runtime::EngineOptions{.headless = false});
    Runtime::RenderSystem& renderer =
        *EngineSystems::Add(engine, EngineSystems::Devices::WindowAndInput, render);
    // A renderer that has no window at this point is asked to open one, which also yields the
    // reason to print when it cannot.
    if (renderer.Headless())
    {
        if (const Runtime::Result<void> opened = renderer.OpenWindow(); !opened)
        {
            std::fprintf(stderr, "montaro: no window: %s\n", opened.Error().c_str());
            return 1;
        }
    }
    // Needs the engine built above, since it may create the application object, and must come
    // before the sign-in, which fills the profile that it registers.
    if (Runtime::Result<void> selected = RaceSelection::Select(race); !selected)
    {
        std::fprintf(stderr, "montaro: race %d: %s\n", race.RaceId, selected.Error().c_str());
        return 1;
    }
    // Signed in (once the race's profile exists), the race downloads its ghosts and uploads the run;
    // without, it races offline.
    race.Server = commandLine.Value("server").value_or("");
    if (!race.Server.empty())
        if (Runtime::Result<void> signedIn = RaceOnline().SignIn(race.Server); !signedIn)
            Runtime::Log::Warning("Racing offline: " + signedIn.Error());
    if (!Runtime::SceneManager::LoadScene(RaceSceneName))
    {
        std::fprintf(stderr, "montaro: the race scene is not registered\n");
        return 1;
    }

    // Two clocks are kept from the moment the scene is ready: readyAt times the --at delay, while
    // readyWall, in real time, is the base of the frame rate.
    bool ready = false;
    double readyAt = 0.0;
    double readyWall = 0.0;
    bool shotQueued = false;
    int64_t shotFrame = -1;
    // The rate is taken up to the moment of the shot: writing the picture is no frame of the race.
    double shotWall = -1.0;
    int64_t shotFrames = 0;
    FrameFigures figures;
    // Declared outside the loop because the autopilot is created once, in the frame that finds the
    // scene ready, and the inputs are shared with it for the rest of the run.
    std::shared_ptr<DriverInputs> inputs;
    while (engine.Step())
    {
        if (!ready)
        {
            auto* builder = Runtime::SceneManager::FindObjectOfType<Hollowpine::Core::Common::Builder>();
            // Frames spent building the scene end here, so they count neither in the figures nor
            // towards the --at delay.
            if (!builder || !builder->Initialized())
                continue;
            ready = true;
            readyAt = Runtime::Time::SecondsAsDouble();
            readyWall = Runtime::Time::RealtimeSinceStartup();
            const auto& container = builder->GetIOCContainer();
            auto* line = Runtime::SceneManager::FindObjectOfType<TrackCenterLine>();
            // Without a centre line or a registered "Player" the race still runs, but no autopilot
            // is added.
            if (autopilot && line && container->Contains<Runtime::Transform>("Player"))
            {
                Runtime::Transform* car = container->Get<Runtime::Transform>("Player");
                inputs = std::make_shared<DriverInputs>();
                Runtime::GameObject& driver = car->GetGameObject().GetScene().CreateGameObject("Driver");
                driver.AddComponent<RaceAutopilot>(*car, *line, inputs);
            }
            Runtime::Log::Info("Race " + std::to_string(race.RaceId) + " ready in the window");
            // The frame in which the scene became ready is not counted either; the figures start
            // with the next step.
            continue;
        }
        const Runtime::RenderFrameStats& last = renderer.LastFrame();
        ++figures.Frames;
        figures.CpuMilliseconds += last.cpuMilliseconds;
        figures.DrawCalls += last.drawCalls;
        figures.MaxDrawCalls = std::max(figures.MaxDrawCalls, last.drawCalls);
        // The delay is checked once a frame, so the shot falls on the first frame at or after it.
        // With --at 3 and steps at 2.99 s and 3.01 s, it is queued at 3.01 s.
        if (screenshot && !shotQueued && Runtime::Time::SecondsAsDouble() - readyAt >= at)
        {
            Runtime::Screenshot::SaveAtEndOfFrame(*screenshot);
            shotWall = Runtime::Time::RealtimeSinceStartup();
            shotFrames = figures.Frames;
            shotQueued = true;
            // The picture is saved at the end of a frame, so the loop must run on after queuing
            // it. Queued with 200 frames run, it leaves when the engine reports 201; breaking at
            // once would leave no frame to take the picture from.
            shotFrame = engine.FramesRun();
        }
        else if (shotQueued && engine.FramesRun() > shotFrame)
            break;
    }
    if (stats && figures.Frames > 0)
    {
        const double end = shotWall >= 0.0 ? shotWall : Runtime::Time::RealtimeSinceStartup();
        // The step that writes the picture is still added to figures.Frames, so the rate uses the
        // count taken at the shot. With 240 frames in 4 s before the shot it prints 60.0 fps,
        // while "frames" and the averages cover 241.
        const int64_t counted = shotWall >= 0.0 ? shotFrames : figures.Frames;
        // The lower bound keeps the division below defined when no measurable time has passed.
        const double wall = std::max(1e-6, end - readyWall);
        std::printf("frames %lld, %.1f fps in the race, CPU %.2f ms per frame, draw calls %.0f average "
                    "(%d most), quality %d, %dx%d\n",
                    static_cast<long long>(figures.Frames), static_cast<double>(counted) / wall,
                    figures.CpuMilliseconds / static_cast<double>(figures.Frames),
                    static_cast<double>(figures.DrawCalls) / static_cast<double>(figures.Frames),
                    figures.MaxDrawCalls, quality, render.window.width, render.window.height);
    }
    // Also catches a run that ended before the --at moment came, for example because the window
    // was closed.
    if (screenshot && (!shotQueued || !std::filesystem::exists(*screenshot)))
    {
        std::fprintf(stderr, "montaro: no screenshot was written to %s\n", screenshot->c_str());
        return 1;
    }
    return 0;
}
