// The whole game from its first launch, ten times from the menu into a race and back, through the real
// program. Under the sanitizers the program checks its own memory at exit, so a scene that leaves
// something behind fails the run.
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(MenuRaceCycles, TenRacesFromTheMenuAndBackLeaveNothingBehind)
{
    const fs::path scratch = fs::temp_directory_path() / ("montaro-cycles-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    std::string script = "until Accept 600\ntap Accept\n"
                         "until \"Welcome to Montaro!\" 600\ntap Accept\n";
    for (int i = 0; i < 10; ++i)
        script += "until QuickRace 600\ntap QuickRace\nuntil \"GO!\" 600\n"
                  "key Escape\nuntil Resume 60\ntap Menu\n";
    script += "until QuickRace 600\nquit\n";
    const fs::path drive = scratch / "cycles.drive";
    std::ofstream(drive) << script;
    // No server answers on this port: the game plays off-line.
    const TestSupport::ProgramRun run =
        TestSupport::RunBuiltProgram("montaro",
                                     "--headless --server http://127.0.0.1:9/api/ --data-dir " +
                                         (scratch / "data").string() + " --drive " + drive.string(),
                                     scratch);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    fs::remove_all(scratch);
}
