#include "tests/runtime/render/XvfbDisplay.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using TestSupport::ReadText;
using TestSupport::RunProgram;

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

std::vector<std::string> TextsNamed(const std::filesystem::path& path, const std::string& name)
{
    std::vector<std::string> found;
    for (const auto& [n, t] : ReadTexts(path))
        if (n == name)
            found.push_back(t);
    return found;
}

class TournamentDriveTest : public ::testing::Test
{
protected:
    TournamentDriveTest() : server(folder.Path(), "e2e-tournaments-secret-0123456789abcdefghijk") {}

    // montaro from its first start on data folder `data`, run in the test's folder (where the
    // scripts' texts land); its output in <data>.log.
    int Play(const std::string& data, const std::filesystem::path& script,
             std::vector<std::string> extra = {}, bool headless = true)
    {
        std::vector<std::string> arguments{"/usr/bin/timeout", "240", program};
        if (headless)
            arguments.push_back("--headless");
        for (const std::string& a :
             {std::string("--data-dir"), (folder.Path() / data).string(), std::string("--server"),
              server.Url(), std::string("--drive"), script.string()})
            arguments.push_back(a);
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        const int code = RunProgram(arguments, folder.Path() / (data + ".log"));
        std::filesystem::current_path(previous);
        return code;
    }
    std::string Log(const std::string& data) const { return ReadText(folder.Path() / (data + ".log")); }

    // Creates the tournament on data folder A; its join code as the custom race window shows it.
    std::string Create()
    {
        const int code = Play("A", scripts / "tournament-create.drive");
        EXPECT_EQ(code, 0) << Log("A");
        const std::vector<std::string> shown = TextsNamed(folder.Path() / "created.txt", "ShareCode");
        EXPECT_EQ(shown.size(), 1u) << ReadText(folder.Path() / "created.txt");
        EXPECT_EQ(TextsNamed(folder.Path() / "created.txt", "WindowName"),
                  std::vector<std::string>{"DRIVE CUP"});
        return shown.empty() || shown[0].rfind("Code: ", 0) != 0 ? "" : shown[0].substr(6);
    }

    TestSupport::TempDir folder;
    TestSupport::ServerProgram server;
    const std::string program = std::filesystem::absolute(TestSupport::BuildDir() / "montaro").string();
    const std::filesystem::path scripts =
        std::filesystem::absolute(TestSupport::SourceDir() / "tests" / "e2e" / "menus");
};
} // namespace

// One player creates a private tournament, another joins it with its code: both find it in their
// private list, and neither log carries the code.
TEST_F(TournamentDriveTest, ACreatedTournamentIsJoinedByItsCode)
{
    ASSERT_NE(server.Port(), 0) << server.Log();
    const std::string code = Create();
    ASSERT_FALSE(code.empty());
    const std::vector<std::string> creator{"by Player1"};
    EXPECT_EQ(TextsNamed(folder.Path() / "list-a.txt", "TournamentName"),
              std::vector<std::string>{"Drive Cup"});
    EXPECT_EQ(TextsNamed(folder.Path() / "list-a.txt", "TournamentCreator"), creator);

    std::string join = ReadText(scripts / "tournament-join.drive");
    join.replace(join.find("\"CODE\""), 6, "\"" + code + "\"");
    const std::filesystem::path joinScript = folder.Path() / "join.drive";
    std::ofstream(joinScript) << join;
    ASSERT_EQ(Play("B", joinScript), 0) << Log("B");
    EXPECT_EQ(TextsNamed(folder.Path() / "list-b.txt", "TournamentName"),
              std::vector<std::string>{"Drive Cup"});
    EXPECT_EQ(TextsNamed(folder.Path() / "list-b.txt", "TournamentCreator"), creator);
    // The joined entry is a private one: it can be left.
    const std::vector<std::string> captions = TextsNamed(folder.Path() / "list-b.txt", "Caption");
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Leave"), captions.end());

    EXPECT_EQ(Log("A").find(code), std::string::npos);
    EXPECT_EQ(Log("B").find(code), std::string::npos);
}

// A tournament's link opens the custom race window on it, headless and in a window; its race button
// starts the tournament's race and the pause window leads back to the menu.
TEST_F(TournamentDriveTest, ATournamentLinkOpensItsCustomRaceWindow)
{
    ASSERT_NE(server.Port(), 0) << server.Log();
    const std::string code = Create();
    ASSERT_FALSE(code.empty());
    const std::vector<std::string> link{"--url", "montaro://tournament?tournamentPwd=" + code};
    ASSERT_EQ(Play("C", scripts / "first-start.drive"), 0) << Log("C");
    ASSERT_EQ(Play("C", scripts / "tournament-link.drive", link), 0) << Log("C");
    EXPECT_EQ(TextsNamed(folder.Path() / "link.txt", "WindowName"), std::vector<std::string>{"DRIVE CUP"});
    EXPECT_EQ(TextsNamed(folder.Path() / "link.txt", "RaceName").size(), 1u);
    // The race counts the tournament's three laps, not the five of the track's own race.
    const std::vector<std::string> lap = TextsNamed(folder.Path() / "race.txt", "Lap");
    ASSERT_EQ(lap.size(), 1u) << ReadText(folder.Path() / "race.txt");
    EXPECT_EQ(lap[0], "1 / 3");
    // Back in the menu the launch link is not handled again; the tournament was kept as a private one.
    EXPECT_TRUE(TextsNamed(folder.Path() / "back.txt", "WindowName").empty() ||
                TextsNamed(folder.Path() / "back.txt", "WindowName")[0].empty())
        << ReadText(folder.Path() / "back.txt");
    EXPECT_EQ(TextsNamed(folder.Path() / "list-c.txt", "TournamentName"),
              std::vector<std::string>{"Drive Cup"});
    EXPECT_EQ(Log("C").find(code), std::string::npos);

    std::string reason;
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
        GTEST_SKIP() << "no display for the windowed run: " << reason;
    std::filesystem::remove(folder.Path() / "link.txt");
    // Under the sanitizers: the GL driver and the session bus keep allocations for the whole process,
    // which the leak check cannot match; the program's own leaks are the headless runs' to find.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string saved = asan ? asan : "";
    setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    ASSERT_EQ(Play("D", scripts / "first-start.drive"), 0) << Log("D");
    const int windowed = Play("D", scripts / "tournament-link.drive", link, false);
    setenv("ASAN_OPTIONS", saved.c_str(), 1);
    ASSERT_EQ(windowed, 0) << Log("D");
    EXPECT_EQ(TextsNamed(folder.Path() / "link.txt", "WindowName"), std::vector<std::string>{"DRIVE CUP"});
}
