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
int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen(output.c_str(), "w", stdout) || !freopen(output.c_str(), "a", stderr))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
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
