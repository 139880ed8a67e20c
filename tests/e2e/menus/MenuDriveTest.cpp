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
