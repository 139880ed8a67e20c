// The replay viewer played through the real program by drive scripts: on ghost record files given
// with --replay, and from the results window of a race just driven.
#include "game/ghosts/format/GhostRecordFileData.h"
#include "tests/runtime/render/XvfbDisplay.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Texts = std::vector<std::pair<std::string, std::string>>;

// A `texts` dump: one "name<TAB>text" line per visible text.
Texts ReadTexts(const fs::path& path)
{
    Texts texts;
    // A file the program never wrote simply yields no texts, and the failure then shows up in One.
    // Lines without a tab are passed over, and only the first tab splits, so a text may itself
    // contain tabs.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            texts.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    return texts;
}

std::vector<std::string> Named(const Texts& texts, const std::string& name)
{
    // Texts keep the order of the dump, which matters where a name is shared and a caller picks
    // one by its index.
    std::vector<std::string> found;
    for (const auto& [n, t] : texts)
        if (n == name)
            found.push_back(t);
    return found;
}

// The one text of that name, or a failure.
std::string One(const Texts& texts, const std::string& name)
{
    const std::vector<std::string> found = Named(texts, name);
    // An ASSERT would need a void function, so this records the failure and carries on. With no
    // match it returns an empty string, which Seconds would answer with an exception from
    // std::stod.
    EXPECT_EQ(found.size(), 1u) << name;
    return found.empty() ? std::string() : found.front();
}

// "1:15.500" or "9.250" (after an optional "/ ") as seconds.
double Seconds(std::string text)
{
    // rfind with position 0 is a starts-with test. "/ 1:15.500" loses its first two characters,
    // then splits at the colon into 60 * 1 + 15.5 = 75.5.
    if (text.rfind("/ ", 0) == 0)
        text = text.substr(2);
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::stod(text);
    return 60.0 * std::stod(text.substr(0, colon)) + std::stod(text.substr(colon + 1));
}

// A run around a circle, sampled every quarter second like the recorder does.
GhostRecordFileData CircleRun(const std::string& name, float seconds, float radius)
{
    GhostRecordFileData record;
    record.RacerId = static_cast<int>(name.size());
    record.RacerName = name;
    record.CarId = 1;
    record.RaceTime = seconds;
    // A step of 0.25 adds up exactly in a float, and the small margin makes sure the frame at the
    // very end is included. A run of 48 seconds gets 193 frames, from 0 to 48.
    for (float t = 0.0f; t <= seconds + 1e-4f; t += 0.25f)
    {
        // At 0.2 radians a second, a radius of 60 means 12 metres a second, and 48 seconds make
        // about one and a half rounds.
        const float angle = t * 0.2f;
        // The yaw turns against the angle so that the car faces along its path: at angle 0 it is
        // on the x axis moving towards +z, which is yaw 0. After 5 seconds the angle is 1 radian
        // and the yaw about 302.7 degrees.
        record.Frames.push_back({t,
                                 {radius * std::cos(angle), 0.4f, radius * std::sin(angle)},
                                 {0.0f, std::fmod(360.0f - angle * 57.29578f, 360.0f), 0.0f}});
    }
    return record;
}

// Each test writes its inputs into its own temporary folder, runs the built program to its end,
// and then judges it by the exit code, the error output and the `texts` dumps the script made
// along the way.
class ReplayDrive : public ::testing::Test
{
protected:
    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = folder.Path() / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any program is started on it.
        std::ofstream(path) << text;
        return path;
    }
    fs::path WriteRun(const std::string& name, const GhostRecordFileData& record)
    {
        const fs::path path = folder.Path() / name;
        const std::vector<uint8_t> bytes = GhostRecordFileData::GetFormatedData(record);
        // The record is raw bytes, so it is written by length in binary mode; text output could
        // alter it or stop at a zero byte.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    TestSupport::ProgramRun Montaro(const std::string& args)
    {
        // The data folder lies inside the test's own, so a run neither sees nor leaves saved state
        // elsewhere.
        return TestSupport::RunBuiltProgram(
            "montaro", args + " --data-dir " + (folder.Path() / "data").string(), folder.Path());
    }
    fs::path At(const std::string& name) const { return folder.Path() / name; }

    TestSupport::TempDir folder;
};
} // namespace

TEST_F(ReplayDrive, ScrubsToHalfTimePlaysFasterFollowsAnotherCarAndBackEndsTheProgram)
{
    // The files are joined with colons and their order matters: the first is the run followed at
    // the start, and the next-car button moves on to the second.
    const std::string runs = WriteRun("ari.ghost", CircleRun("Ari", 48.0f, 60.0f)).string() + ":" +
                             WriteRun("mara.ghost", CircleRun("Mara", 40.0f, 64.0f)).string() + ":" +
                             WriteRun("teo.ghost", CircleRun("Teo", 44.0f, 56.0f)).string();
    // Paused, a tap in the middle of the time bar; then four seconds of replay in one second at 4x.
    const fs::path script = Write("replay.drive", "until ReplayTime 20\n"
                                                  "tap ReplayPlay\n"
                                                  "tap ReplayTimeBar\n"
                                                  "texts " +
                                                      At("half.txt").string() +
                                                      "\n"
                                                      "wait 0.5\n"
                                                      "texts " +
                                                      At("held.txt").string() +
                                                      "\n"
                                                      "tap ReplaySpeed4\n"
                                                      "tap ReplayPlay\n"
                                                      "wait 1\n"
                                                      "tap ReplayPlay\n"
                                                      "texts " +
                                                      At("faster.txt").string() +
                                                      "\n"
                                                      "tap ReplayNextCar\n"
                                                      "tap ReplayCamera\n"
                                                      "texts " +
                                                      At("next.txt").string() +
                                                      "\n"
                                                      "tap ReplayBack\n"
                                                      "wait 10\n"
                                                      "expect \"the program is still running\"\n");
    // No "quit" ends this script: ReplayBack has to end the program by itself. If it does not, the
    // script reaches its last line, whose expected text is there only to make the run fail.
    const TestSupport::ProgramRun run =
        Montaro("--headless --replay " + runs + " --drive " + script.string());
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;

    const Texts half = ReadTexts(At("half.txt"));
    EXPECT_EQ(One(half, "ReplayDuration"), "/ 48.000"); // the longest of the three runs
    // Half of the 48-second bar, not half of the followed run, although here the two are the same.
    EXPECT_NEAR(Seconds(One(half, "ReplayTime")), 24.0, 0.05);
    // Several buttons have a text named "Caption", so this takes the second in the dump's order;
    // at() throws if there are fewer.
    EXPECT_EQ(Named(half, "Caption").at(1), "PLAY") << "paused, the button offers to play";
    EXPECT_EQ(One(half, "ReplayFollowed"), "Ari (you)"); // the first file is the one followed

    // Paused, time holds.
    EXPECT_EQ(One(ReadTexts(At("held.txt")), "ReplayTime"), One(half, "ReplayTime"));

    // A second at 4x: four seconds on, give or take the frames the taps take.
    const double faster = Seconds(One(ReadTexts(At("faster.txt")), "ReplayTime"));
    // Starting from 24, one second at 4x adds 4. The tolerance of 0.35 replay seconds is under a
    // tenth of a second of real time.
    EXPECT_NEAR(faster, 28.0, 0.35);

    const Texts next = ReadTexts(At("next.txt"));
    EXPECT_EQ(One(next, "ReplayFollowed"), "Mara");
    // With "Caption" shared by several buttons, One would fail, so the exact pair is searched for.
    // One tap on the camera button is enough to reach ORBIT.
    EXPECT_NE(std::find(next.begin(), next.end(), std::pair<std::string, std::string>{"Caption", "ORBIT"}),
              next.end());
}

TEST_F(ReplayDrive, AFileThatIsNoRunIsRefusedBeforeTheGameStarts)
{
    const fs::path junk = Write("junk.ghost", "not a ghost");
    const TestSupport::ProgramRun bad = Montaro("--headless --replay " + junk.string());
    // No script is given, so the program has to stop by its own decision. The message must name
    // the file, which tells the user which of several was refused.
    EXPECT_EQ(bad.Exit, 2);
    EXPECT_NE(bad.Err.find("montaro: " + junk.string()), std::string::npos) << bad.Err;
    const TestSupport::ProgramRun missing = Montaro("--headless --replay " + At("missing.ghost").string());
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_NE(missing.Err.find("missing.ghost"), std::string::npos) << missing.Err;
}

TEST_F(ReplayDrive, TheResultsWindowsReplayShowsTheRaceJustDrivenAndBackReturnsToIt)
{
    std::string reason;
    // This run goes without --headless, so it needs a display; a machine that has none skips the
    // test instead of failing it.
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
        GTEST_SKIP() << "no display: " << reason;
    // The window's libraries keep process-long allocations the leak check cannot match (see
    // tests/e2e/race_ui); the unit tests check the viewer's own memory.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        ::setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
    // Here ReplayBack leads to the results again, so the script waits for them before its second
    // dump and then ends the program with "quit". The replay is paused before the tap on the bar,
    // which keeps the time still while the first dump is made.
    const fs::path script = Write("race.drive", "until RESULTS 240\n"
                                                "wait 2\n"
                                                "tap Replay\n"
                                                "until ReplayTime 20\n"
                                                "tap ReplayPlay\n"
                                                "tap ReplayTimeBar\n"
                                                "texts " +
                                                    At("replay.txt").string() +
                                                    "\n"
                                                    "tap ReplayBack\n"
                                                    "until RESULTS 10\n"
                                                    "texts " +
                                                    At("back.txt").string() +
                                                    "\n"
                                                    "quit\n");
    const TestSupport::ProgramRun run =
        Montaro("--race 1 --laps 1 --autopilot --quality 0 --drive " + script.string());
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;

    const Texts replay = ReadTexts(At("replay.txt"));
    EXPECT_EQ(One(replay, "ReplayFollowed"), "Offline (you)"); // the player's own run, off-line
    // The record runs from the start to one second after the finish, which is over half a minute.
    const double duration = Seconds(One(replay, "ReplayDuration"));
    // How long the autopilot takes is not fixed, so only a lower bound is checked, and the
    // half-way time below is worked out from the shown duration: 43.500 would call for 21.75.
    EXPECT_GT(duration, 20.0);
    EXPECT_NEAR(Seconds(One(replay, "ReplayTime")), duration / 2.0, 0.05);
    // Named is used because One would record a failure for the very absence wanted here. The
    // second dump checks the reverse, so a race display that never existed cannot pass.
    EXPECT_TRUE(Named(replay, "RaceTime").empty()) << "the race's display is hidden behind the viewer";

    const Texts back = ReadTexts(At("back.txt"));
    EXPECT_TRUE(Named(back, "ReplayTime").empty()) << "the viewer has gone";
    EXPECT_FALSE(Named(back, "RaceTime").empty()) << "the race's display is back";
    // Matched as a name and text together, since a "Title" alone would not show which window is
    // open.
    EXPECT_NE(std::find(back.begin(), back.end(), std::pair<std::string, std::string>{"Title", "RESULTS"}),
              back.end());
}
