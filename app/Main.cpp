#include "content/scenes/Boot.h"
#include "content/scenes/RaceScene.h"
#include "game/core/common/CommandLine.h"
#include "game/core/common/MontaroApp.h"
#include "game/startup/HeadlessRaceCommand.h"
#include "game/startup/WindowedRaceCommand.h"
#include "runtime/core/Engine.h"
#include "runtime/core/IEngineSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/sdl/SdlInputSystem.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/platform/Application.h"
#include "runtime/platform/HttpClient.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/RenderSystem.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Server replies are delivered on the main thread, once per frame, before the game's updates.
class HttpPumpSystem final : public Runtime::IEngineSystem
{
public:
    void OnFrameBegin() override { Runtime::HttpClient::Default().Pump(); }
};

std::optional<int64_t> ParseFrames(const std::string& text)
{
    int64_t frames = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (error != std::errc() || end != text.data() + text.size() || frames < 0)
        return std::nullopt;
    return frames;
}
} // namespace

int main(int argc, char** argv)
{
    (void)Runtime::Application::SetName(MontaroApp::Name);
    Hollowpine::Core::Common::CommandLine commandLine;
    commandLine.Flag("headless", "run without window, GPU or sound device, with a fixed frame time")
        .Option("frames", "N", "stop after N frames (0: run until quit)")
        .Option("data-dir", "DIR", "keep preferences, caches and logs in DIR")
        .Option("url", "URL", "launch URL (deep link), as the operating system would pass it")
        .Flag("help", "show this help");
    HeadlessRaceCommand::Declare(commandLine);
    WindowedRaceCommand::Declare(commandLine);
    if (!commandLine.Parse(argc, argv))
    {
        std::fprintf(stderr, "montaro: %s\n%s", commandLine.Error().c_str(),
                     commandLine.Usage("montaro").c_str());
        return 2;
    }
    if (commandLine.Has("help"))
    {
        std::printf("%s", commandLine.Usage("montaro").c_str());
        return 0;
    }

    Runtime::EngineOptions options;
    options.headless = commandLine.Has("headless");
    if (std::optional<std::string> frames = commandLine.Value("frames"))
    {
        std::optional<int64_t> parsed = ParseFrames(*frames);
        if (!parsed)
        {
            std::fprintf(stderr, "montaro: --frames needs a non-negative whole number\n");
            return 2;
        }
        options.maxFrames = *parsed;
    }
    if (std::optional<std::string> dataDir = commandLine.Value("data-dir"))
        Runtime::Paths::SetPersistentDataPath(*dataDir);

    auto logFile =
        std::make_shared<Runtime::FileSink>((Runtime::Paths::PersistentDataPath() / "montaro.log").string());
    if (logFile->IsOpen())
        Runtime::Log::AddSink(logFile);

    // The launch URL: --url, else the first positional argument ("montaro montaro://...").
    std::string launchURL = commandLine.Value("url").value_or("");
    if (launchURL.empty() && !commandLine.Positionals().empty())
        launchURL = commandLine.Positionals().front();
    MontaroApp::SetLaunchURL(launchURL);

    RegisterBootScene();
    RegisterRaceScenes();
    std::optional<int> raced = WindowedRaceCommand::RunIfAsked(commandLine);
    if (!raced)
        raced = HeadlessRaceCommand::RunIfAsked(commandLine);
    if (raced)
    {
        Runtime::Log::RemoveSink(logFile);
        return *raced;
    }

    Runtime::Log::Info(std::string("Montaro ") + MontaroApp::BuildVersion + " starting" +
                       (options.headless ? " (headless)" : ""));
    int64_t framesRun = 0;
    {
        Runtime::Engine engine(options);
        // Window events first, then input read from them; physics steps inside the frame.
        engine.AddSystem<Runtime::RenderSystem>();
        engine.AddSystem<Runtime::SdlInputSystem>();
        engine.AddSystem<Runtime::InputSystem>();
        engine.AddSystem<HttpPumpSystem>();
        engine.AddSystem<Runtime::PhysicsSystem>();
        if (!Runtime::SceneManager::LoadScene(BootSceneName))
            return 1;
        engine.Run();
        framesRun = engine.FramesRun();
    }
    Runtime::Log::Info("Montaro stopped after " + std::to_string(framesRun) + " frames");
    Runtime::Log::RemoveSink(logFile);
    return 0;
}
