#include "app/EngineSystems.h"
#include "app/HeadlessRaceCommand.h"
#include "app/WindowedRaceRunner.h"
#include "content/scenes/Boot.h"
#include "content/scenes/RaceScene.h"
#include "game/core/common/CommandLine.h"
#include "game/core/common/MontaroApp.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/ParseWhole.h"
#include "runtime/platform/Paths.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    Hollowpine::Core::Common::CommandLine commandLine;
    commandLine.Flag("headless", "run without window, GPU or sound device, with a fixed frame time")
        .Option("frames", "N", "stop after N frames (0: run until quit)")
        .Option("data-dir", "DIR", "keep preferences, caches and logs in DIR")
        .Option("url", "URL", "launch URL (deep link), as the operating system would pass it")
        .Flag("help", "show this help");
    HeadlessRaceCommand::Declare(commandLine);
    WindowedRaceRunner::Declare(commandLine);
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
        const std::optional<int64_t> parsed = Runtime::ParseWhole<int64_t>(*frames);
        if (!parsed || *parsed < 0)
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
    std::optional<int> raced = WindowedRaceRunner::RunIfAsked(commandLine);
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
        EngineSystems::Add(engine, EngineSystems::Devices::WindowAndInput);
        if (!Runtime::SceneManager::LoadScene(BootSceneName))
            return 1;
        engine.Run();
        framesRun = engine.FramesRun();
    }
    Runtime::Log::Info("Montaro stopped after " + std::to_string(framesRun) + " frames");
    Runtime::Log::RemoveSink(logFile);
    return 0;
}
