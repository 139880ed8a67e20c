/*
 * Takes the program from its command line to its exit code. The options are declared, parsed and
 * checked first, then the data folder, the log and the scenes are set up. From there a run goes
 * one of two ways: a race runner plays the race asked for and its result ends the program, or an
 * engine is built here and run from a first scene. Both ways take in the drive session's exit code
 * at their end, so a script's outcome reaches the exit status. Option values that cannot be taken
 * end the program with 2.
 */
#include "app/EngineSystems.h"
#include "app/HeadlessRaceCommand.h"
#include "app/LaunchOptions.h"
#include "app/WindowedRaceRunner.h"
#include "app/drive/DriveSession.h"
#include "content/scenes/Boot.h"
#include "content/scenes/CarRenderScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/ReplayScene.h"
#include "content/scenes/StartupScreens.h"
#include "content/scenes/UiGallery.h"
#include "game/core/common/CommandLine.h"
#include "game/core/common/MontaroApp.h"
#include "game/online/ServerSettings.h"
#include "game/startup/PlayerPrefsStorage.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/DeepLinkSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Application.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/SingleInstance.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    (void)Runtime::Application::SetName(MontaroApp::Name);
    Hollowpine::Core::Common::CommandLine commandLine;
    // The runners declare on the same parser before Parse runs, so that their options are known to
    // it whether or not a race is asked for.
    LaunchOptions::Declare(commandLine);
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

    const Runtime::Result<LaunchOptions> launch = LaunchOptions::Read(commandLine);
    if (!launch)
    {
        std::fprintf(stderr, "montaro: %s\n", launch.Error().c_str());
        return 2;
    }
    const Runtime::EngineOptions options{.headless = launch->Headless, .maxFrames = launch->MaxFrames};
    // Has to come before the log file, the stored settings and the single-instance claim, which go
    // by the persistent data path; set later, they would use the default folder.
    if (launch->DataDir)
        Runtime::Paths::SetPersistentDataPath(*launch->DataDir);
    if (launch->DriveScript)
    {
        if (const Runtime::Result<void> loaded = Montaro::Drive::DriveSession::Load(*launch->DriveScript);
            !loaded)
        {
            std::fprintf(stderr, "montaro: %s\n", loaded.Error().c_str());
            return 2;
        }
    }

    auto logFile =
        std::make_shared<Runtime::FileSink>((Runtime::Paths::PersistentDataPath() / "montaro.log").string());
    if (logFile->IsOpen())
        Runtime::Log::AddSink(logFile);

    MontaroApp::SetLaunchURL(launch->LaunchURL);
    // Kept as the player's setting, which the scenes apply (a windowed race stores its own).
    if (launch->Quality && launch->Headless)
        PlayerPrefsStorage::SaveToInt(SettingsController::GraphicsQualityKey, *launch->Quality);

    RegisterBootScene();
    RegisterCarRenderScene();
    RegisterRaceScenes();
    RegisterMenuScene();
    RegisterUiGalleryScene();
    RegisterReplayScene();
    // Having no value means that no race was asked for. The tests below are on the optional and
    // not on the number, since 0 is the code of a race that went well. The windowed runner
    // declines when --headless is given, which leaves the race to the headless one.
    std::optional<int> raced = WindowedRaceRunner::RunIfAsked(commandLine);
    if (!raced)
        raced = HeadlessRaceCommand::RunIfAsked(commandLine);
    if (raced)
    {
        Runtime::Log::RemoveSink(logFile);
        // The larger code wins: a race that returns 0 under a script that ended with 1 gives 1.
        return std::max(*raced, Montaro::Drive::DriveSession::ExitCode());
    }

    // The whole game: one per data folder; a second launch hands its link to the first and exits.
    std::unique_ptr<Runtime::SingleInstance> instance;
    // A tool scene or the replay viewer makes no claim, so it can run beside the game on the same
    // data folder.
    if (!launch->Scene && !launch->ReplayFile)
    {
        Runtime::Result<std::unique_ptr<Runtime::SingleInstance>> claimed =
            Runtime::SingleInstance::Claim(Runtime::Paths::PersistentDataPath(), launch->LaunchURL);
        if (claimed && claimed.Value()->GetRole() == Runtime::SingleInstance::Role::HandedOver)
        {
            std::printf("montaro: already running; the link was handed to it\n");
            Runtime::Log::RemoveSink(logFile);
            return 0;
        }
        // A failed claim does not stop the game: it starts without an instance, and so without the
        // DeepLinkSystem below.
        if (claimed)
            instance = std::move(claimed.Value());
        else
            Runtime::Log::Warning("Links opened while the game runs will not reach it: " + claimed.Error());
    }
    const Runtime::Result<std::string> server = ServerSettings::Resolve(argc, argv);
    if (!server)
    {
        std::fprintf(stderr, "montaro: %s\n", server.Error().c_str());
        Runtime::Log::RemoveSink(logFile);
        return 2;
    }
    RegisterStartupScenes(server.Value());

    Runtime::Log::Info(std::string("Montaro ") + MontaroApp::BuildVersion + " starting" +
                       (options.headless ? " (headless)" : ""));
    // Kept outside the block, because the engine is destroyed at the closing brace and the count
    // is logged after that. The instance is declared further out still, so it outlives the
    // DeepLinkSystem that is built on it.
    int64_t framesRun = 0;
    {
        Runtime::Engine engine(options);
        EngineSystems::Add(engine, EngineSystems::Devices::WindowAndInput);
        if (instance)
            engine.AddSystem<Runtime::DeepLinkSystem>(*instance);
        if (launch->ReplayFile)
        {
            const std::vector<std::string> files = LaunchOptions::ReplayPaths(*launch->ReplayFile);
            if (const Runtime::Result<void> prepared =
                    PrepareReplayFiles(std::vector<std::filesystem::path>(files.begin(), files.end()));
                !prepared)
            {
                std::fprintf(stderr, "montaro: %s\n", prepared.Error().c_str());
                return 2;
            }
        }
        // The replay viewer wins when both --replay and --scene are given.
        const std::string first =
            launch->ReplayFile ? ReplaySceneName : launch->Scene.value_or(BootSceneName);
        if (!Runtime::SceneManager::LoadScene(first))
        {
            std::fprintf(stderr, "montaro: no scene named %s\n", first.c_str());
            return 2;
        }
        engine.Run();
        framesRun = engine.FramesRun();
    }
    Runtime::Log::Info("Montaro stopped after " + std::to_string(framesRun) + " frames");
    Runtime::Log::RemoveSink(logFile);
    return Montaro::Drive::DriveSession::ExitCode();
}
