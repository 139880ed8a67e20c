#include "tests/runtime/render/XvfbDisplay.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using TestSupport::ReadText;

// A `texts` dump: one "name<TAB>text" line per visible text.
std::vector<std::pair<std::string, std::string>> ReadTexts(const std::filesystem::path& path)
{
    std::vector<std::pair<std::string, std::string>> texts;
    std::istringstream lines(ReadText(path));
    for (std::string line; std::getline(lines, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            texts.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    return texts;
}

std::vector<std::string> TextsNamed(const std::vector<std::pair<std::string, std::string>>& texts,
                                    const std::string& name)
{
    std::vector<std::string> found;
    for (const auto& [n, t] : texts)
        if (n == name)
            found.push_back(t);
    return found;
}

// "1:15.500" or "9.250" as seconds.
double Seconds(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::stod(text);
    return 60.0 * std::stod(text.substr(0, colon)) + std::stod(text.substr(colon + 1));
}

// The real montaro-server, with this test's own secret.
class Server : public TestSupport::ServerProgram
{
public:
    explicit Server(const std::filesystem::path& folder)
        : ServerProgram(folder, "e2e-race-ui-secret-0123456789abcdefghijklmno")
    {
    }
};

} // namespace

using TestSupport::RunMontaro;

// A one-lap race in the window against a local server, played by the drive script: the countdown,
// the pause window that stops the race clock, the finish, the results with the player's time in both
// lists, and a restart into a new race.
TEST(WholeRaceDrive, CountdownPauseFinishResultsAndRestart)
{
    std::string reason;
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
        GTEST_SKIP() << "no display: " << reason;
    TestSupport::TempDir folder;
    Server server(folder.Path());
    ASSERT_NE(server.Port(), 0) << ReadText(folder.Path() / "server.log");
    const std::filesystem::path script =
        std::filesystem::absolute(TestSupport::SourceDir() / "tests/e2e/race_ui/whole_race.drive");

    const int status =
        RunMontaro(folder.Path(),
                   {"--race", "1", "--laps", "1", "--autopilot", "--quality", "0", "--data-dir",
                    (folder.Path() / "data").string(), "--server", server.Url(), "--drive", script.string()},
                   280);
    ASSERT_EQ(status, 0) << ReadText(folder.Path() / "montaro.out");

    // Paused: the clock shows the same time a second apart, under the pause window's buttons.
    const auto paused1 = ReadTexts(folder.Path() / "paused-1.txt");
    const auto paused2 = ReadTexts(folder.Path() / "paused-2.txt");
    const auto time1 = TextsNamed(paused1, "RaceTime");
    ASSERT_EQ(time1.size(), 1u);
    EXPECT_EQ(time1, TextsNamed(paused2, "RaceTime"));
    EXPECT_NE(time1.front(), "0.000");
    EXPECT_EQ(TextsNamed(paused1, "Title"), std::vector<std::string>{"PAUSED"});

    // Settings over the pause window: the options, with the clock still stopped; back (Escape)
    // returns to the pause window.
    const auto options = ReadTexts(folder.Path() / "options.txt");
    EXPECT_EQ(TextsNamed(options, "OptionsTitle"), std::vector<std::string>{"Options"});
    EXPECT_TRUE(TextsNamed(options, "Title").empty()); // the pause window is covered
    const auto paused3 = ReadTexts(folder.Path() / "paused-3.txt");
    EXPECT_EQ(TextsNamed(paused3, "Title"), std::vector<std::string>{"PAUSED"});
    EXPECT_EQ(TextsNamed(paused3, "RaceTime"), time1);

    // Results: the player's row in this race's tab carries the time the timer stopped at, and the
    // server's top list, behind the other tab, holds the uploaded run; the global tournament has no
    // race limit.
    const auto results = ReadTexts(folder.Path() / "results.txt");
    const auto timer = TextsNamed(results, "RaceTime");
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_TRUE(std::regex_match(timer.front(), std::regex("[0-9]+(:[0-9]{2})?\\.[0-9]{3}")))
        << timer.front();
    const auto raceTimes = TextsNamed(results, "Time");
    ASSERT_EQ(raceTimes.size(), 1u) << ReadText(folder.Path() / "results.txt");
    EXPECT_EQ(raceTimes[0], timer.front());
    EXPECT_EQ(TextsNamed(results, "Position"), std::vector<std::string>{"1."});
    EXPECT_EQ(TextsNamed(results, "Caption").front(), "THIS RACE");
    const auto top = ReadTexts(folder.Path() / "results-top.txt");
    const auto topTimes = TextsNamed(top, "Time");
    ASSERT_EQ(topTimes.size(), 1u) << ReadText(folder.Path() / "results-top.txt");
    // The server keeps whole milliseconds, cut toward zero; the timer rounds.
    EXPECT_NEAR(Seconds(topTimes[0]), Seconds(timer.front()), 0.0011) << topTimes[0];
    EXPECT_EQ(TextsNamed(top, "Position"), std::vector<std::string>{"1."});
    EXPECT_TRUE(TextsNamed(top, "Status").empty());
    // Each row shows the driver's name beside the avatar badge's number.
    EXPECT_EQ(TextsNamed(results, "Nickname").size(), 2u); // the row and the header's profile
    EXPECT_FALSE(TextsNamed(top, "Number").empty());
    const auto captions = TextsNamed(top, "Caption");
    EXPECT_NE(std::find(captions.begin(), captions.end(), "RESTART"), captions.end());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "loading.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "options.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "pause.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "results.png"));
}

// Off-line, a first (headless) race leaves a personal best in the data folder; the second, in the
// window, races it as the "PB" ghost, shows the signed gap under the timer at the first checkpoint
// and lists the splits in the results.
TEST(WholeRaceDrive, TheSecondRaceShowsThePersonalBestGhostAndTheGapToIt)
{
    std::string reason;
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
        GTEST_SKIP() << "no display: " << reason;
    TestSupport::TempDir folder;
    const std::filesystem::path script =
        std::filesystem::absolute(TestSupport::SourceDir() / "tests/e2e/race_ui/personal_best.drive");
    const std::filesystem::path data = folder.Path() / "data";
    ASSERT_EQ(
        RunMontaro(folder.Path(),
                   {"--headless", "--race", "1", "--laps", "1", "--autopilot", "--data-dir", data.string()},
                   120),
        0)
        << ReadText(folder.Path() / "montaro.out");
    ASSERT_TRUE(std::filesystem::is_directory(data / "personal-best"));
    EXPECT_FALSE(std::filesystem::is_empty(data / "personal-best")) << "the first run is kept";

    const int status = RunMontaro(folder.Path(),
                                  {"--race", "1", "--laps", "1", "--autopilot", "--quality", "0",
                                   "--data-dir", data.string(), "--drive", script.string()},
                                  280);
    ASSERT_EQ(status, 0) << ReadText(folder.Path() / "montaro.out");

    const auto split = ReadTexts(folder.Path() / "split.txt");
    const auto gap = TextsNamed(split, "Gap");
    ASSERT_EQ(gap.size(), 1u) << ReadText(folder.Path() / "split.txt");
    // Two autopilot runs are close: ahead, behind or level, the gap carries its sign.
    EXPECT_TRUE(std::regex_match(gap.front(), std::regex("(\xE2\x88\x92|\\+|\xC2\xB1)[0-9]+\\.[0-9]{3}")))
        << gap.front();
    EXPECT_EQ(TextsNamed(split, "GapMark").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "race-split.png"));

    const auto splits = ReadTexts(folder.Path() / "splits.txt");
    EXPECT_EQ(TextsNamed(splits, "SplitTitle"), std::vector<std::string>{"SPLITS AGAINST PB"});
    EXPECT_FALSE(TextsNamed(splits, "SplitGap").empty()) << ReadText(folder.Path() / "splits.txt");
    const auto labels = TextsNamed(splits, "SplitLabel");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Lap 1"), labels.end())
        << ReadText(folder.Path() / "splits.txt");

    // A headless race in the same data folder reports the PB among its ghosts.
    ASSERT_EQ(RunMontaro(folder.Path(),
                         {"--headless", "--race", "1", "--laps", "1", "--autopilot", "--data-dir",
                          data.string(), "--report", (folder.Path() / "report.json").string()},
                         120),
              0);
    const std::string report = ReadText(folder.Path() / "report.json");
    EXPECT_NE(report.find("\"Name\": \"PB\""), std::string::npos) << report;
}
