#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using TestSupport::ReadText;
using TestSupport::RunProgram;
} // namespace

// The program itself, headless, driven through its input events: garage, a new skin and colour,
// back; a second start on the same data folder finds them in the stored garage.
TEST(MenuDriveTest, GarageChoicesSurviveARestart)
{
    TestSupport::TempDir folder;
    const std::string program = (TestSupport::BuildDir() / "montaro").string();
    const std::filesystem::path scripts = TestSupport::SourceDir() / "tests" / "e2e" / "menus";
    const std::string data = (folder.Path() / "data").string();
    for (const char* script : {"garage.drive", "garage-restart.drive"})
    {
        const std::filesystem::path output = folder.Path() / (std::string(script) + ".log");
        const int code = RunProgram({program, "--headless", "--scene", "Menu", "--data-dir", data, "--drive",
                                     (scripts / script).string()},
                                    output);
        EXPECT_EQ(code, 0) << script << ":\n" << ReadText(output);
    }
}

// Against the real server: the game edits the avatar's number and the user name, and the web API, asked
// through the tools as that device, returns them.
TEST(MenuDriveTest, AvatarEditsReachTheServer)
{
    TestSupport::TempDir folder;
    TestSupport::ServerProgram server(folder.Path(), "e2e-menu-avatar-secret-0123456789abcdefghijkl");
    ASSERT_NE(server.Port(), 0) << server.Log();
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path script =
        TestSupport::SourceDir() / "tests" / "e2e" / "menus" / "avatar.drive";
    const std::filesystem::path output = folder.Path() / "game.log";
    const int code = RunProgram({(TestSupport::BuildDir() / "montaro").string(), "--headless", "--data-dir",
                                 data.string(), "--server", server.Url(), "--drive", script.string()},
                                output);
    ASSERT_EQ(code, 0) << ReadText(output) << server.Log();

    Runtime::PlayerPrefs prefs(data / "prefs.json");
    const std::string device = prefs.GetString("MONTARO_GUID");
    ASSERT_FALSE(device.empty());
    const std::filesystem::path api = folder.Path() / "api.log";
    ASSERT_EQ(RunProgram({(TestSupport::BuildDir() / "montaro-tools").string(), "api", "login", device,
                          "--server", server.Url()},
                         api),
              0)
        << ReadText(api);
    const std::string profile = ReadText(api);
    EXPECT_NE(profile.find("\"Username\": \"Speedy Ann\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("\"Number\": 12"), std::string::npos) << profile;
}
