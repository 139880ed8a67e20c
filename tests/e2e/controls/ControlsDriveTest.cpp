#include "tests/runtime/render/XvfbDisplay.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using TestSupport::ReadText;

// A `texts` dump as name -> text (the binding captions have names of their own).
std::map<std::string, std::string> ReadTexts(const std::filesystem::path& path)
{
    std::map<std::string, std::string> texts;
    std::istringstream lines(ReadText(path));
    for (std::string line; std::getline(lines, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            texts[line.substr(0, tab)] = line.substr(tab + 1);
    return texts;
}

int SpeedOf(const std::map<std::string, std::string>& texts)
{
    const auto found = texts.find("Speed");
    std::smatch match;
    if (found == texts.end() || !std::regex_match(found->second, match, std::regex("(-?[0-9]+) km/h")))
        return -1;
    return std::stoi(match[1]);
}

} // namespace

using TestSupport::RunMontaro;

// Rebinding in the controls window (headless menu), then a race in the window on the same data
// folder: holding the old key leaves the car standing, holding the new one drives it, and the
// pause key opens the pause window.
TEST(ControlsDrive, AcceleratorRebindInTheWindowDrivesTheCarInTheNextRace)
{
    std::string reason;
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
        GTEST_SKIP() << "no display: " << reason;
    TestSupport::TempDir folder;
    const std::filesystem::path scripts =
        std::filesystem::absolute(TestSupport::SourceDir() / "tests/e2e/controls");
    const std::string data = (folder.Path() / "data").string();

    ASSERT_EQ(RunMontaro(folder.Path(),
                         {"--headless", "--scene", "Menu", "--data-dir", data, "--drive",
                          (scripts / "rebind.drive").string()},
                         60, "menu.log"),
              0)
        << ReadText(folder.Path() / "menu.log");
    const auto before = ReadTexts(folder.Path() / "before.txt");
    EXPECT_EQ(before.at("Bind.Accelerate.Key.Text"), "Up");
    EXPECT_EQ(before.at("Bind.Accelerate.AltKey.Text"), "W");
    EXPECT_EQ(before.at("Bind.Pause.Pad.Text"), "Start");
    const auto after = ReadTexts(folder.Path() / "after.txt");
    EXPECT_EQ(after.at("Bind.Accelerate.Key.Text"), "K");
    // W is both the accelerator's second key and now the pause's: both marked, neither taken away.
    EXPECT_EQ(after.at("Bind.Accelerate.AltKey.Text"), "W !");
    EXPECT_EQ(after.at("Bind.Pause.AltKey.Text"), "W !");
    // Escape cancelled the wait: the old key stays and the window is still open.
    EXPECT_EQ(after.at("Bind.SteerLeft.Key.Text"), "Left");

    ASSERT_EQ(RunMontaro(folder.Path(),
                         {"--race", "1", "--laps", "1", "--quality", "0", "--data-dir", data, "--drive",
                          (scripts / "race.drive").string()},
                         120, "race.log"),
              0)
        << ReadText(folder.Path() / "race.log");
    EXPECT_EQ(SpeedOf(ReadTexts(folder.Path() / "up.txt")), 0) << ReadText(folder.Path() / "up.txt");
    EXPECT_GT(SpeedOf(ReadTexts(folder.Path() / "k.txt")), 30) << ReadText(folder.Path() / "k.txt");
}
