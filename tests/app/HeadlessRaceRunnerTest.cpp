/*
 * Checks races that run without a window, both as separate processes of the built program and
 * inside the test process. The process test reads the race table and track data from the content
 * folder, starts one child per race, then waits for each in turn and compares its JSON report with
 * figures worked out from those same files. The in-process tests share a fixture that points the
 * global paths at the content folder and a data folder before a race runs, and undoes that
 * afterwards. They cover repeatability, the personal best carried between runs, refused input,
 * race ids and engines started one after another.
 */
#include "app/HeadlessRaceRunner.h"
#include "app/RaceSelection.h"
#include "content/scenes/RaceScene.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackSpline.h"
#include "game/core/common/ManagedComponent.h"
#include "game/core/common/MontaroApp.h"
#include "game/core/common/UpdateManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/platform/Paths.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// One race as the table gives it. Id is what --race takes, Map is the track name with its "Track_"
// prefix, and Variant is an index into the track data's Variants.
struct TableRace
{
    int Id = 0;
    std::string Map;
    int Variant = 0;
    int Laps = 0;
};

// Reads one table into rows of cells, without the header. The split is on every comma, so a cell
// must not contain one itself. An empty field at the very end of a line gives no cell: "a,b,"
// yields two. Callers therefore check a row's size before they index it. A file that does not open
// gives no rows.
std::vector<std::vector<std::string>> Rows(const char* gid)
{
    std::ifstream file(TestSupport::SourceDir() / "content/SpreadsheetsData" / gid);
    std::string line;
    std::getline(file, line); // the header
    std::vector<std::vector<std::string>> rows;
    while (std::getline(file, line))
    {
        std::stringstream cells(line);
        std::vector<std::string> cell;
        for (std::string c; std::getline(cells, c, ',');)
            cell.push_back(c);
        rows.push_back(std::move(cell));
    }
    return rows;
}

// The races the game offers: rows of the race table whose product is released.
std::vector<TableRace> RaceTable()
{
    // Keyed by product id; only the exact text TRUE counts as released.
    std::map<std::string, bool> released;
    for (const auto& product : Rows("1438103644")) // ID,DBID,Icon,ProductType,Released
        if (product.size() >= 5)
            released[product[0]] = product[4] == "TRUE";
    std::vector<TableRace> races;
    // A product id the first table lacks is added by operator[] as false, so its races are left
    // out. std::stoi throws on a cell that does not start with a number.
    for (const auto& race : Rows("1359388060")) // ID,ProductID,Name,Map,MapVariant,Laps,...
        if (race.size() >= 6 && released[race[1]])
            races.push_back(TableRace{std::stoi(race[0]), race[3], std::stoi(race[4]), std::stoi(race[5])});
    return races;
}

// The layout's lap length and checkpoint count, from the track's own data file.
std::pair<float, size_t> Layout(const TableRace& race)
{
    // Cuts off the length of the prefix, so "Track_X" becomes "X.json". A Map shorter than the
    // prefix makes substr throw.
    const std::string file = race.Map.substr(std::string("Track_").size()) + ".json";
    Runtime::Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
    Runtime::Result<TrackData> data = TrackData::Load(file);
    EXPECT_TRUE(data) << data.Error();
    const TrackSpline spline(data->Points, data->SampleSpacing);
    // at() throws when the table names a variant the track file does not have, instead of reading
    // past the list.
    return {spline.Length(), data->Variants.at(static_cast<size_t>(race.Variant)).Checkpoints.size()};
}

// Starts a program and returns its process id at once; the caller has to collect the child with
// waitpid. The first argument must be a path to the program, because execv does not search PATH.
pid_t Launch(const std::vector<std::string>& arguments)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        // execv wants a null-terminated array of mutable pointers. They point into the strings of
        // arguments, which stay alive until the new program replaces this one.
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Silences the child's standard output, as many races run at once; its error output still
        // reaches the test log.
        freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers copied
        // from the test process, and 127 then fails the parent's check of the exit status.
        _exit(127);
    }
    return pid;
}

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// throw. is_object() is false for it, so the caller's assertion reports the problem.
nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}
} // namespace

// The real program, one process per race of the table (every track and layout), side by side.
TEST(HeadlessRaceBinary, TheAutopilotFinishesEveryRaceCleanlyWithPlausibleLapTimes)
{
    const std::filesystem::path program = TestSupport::BuildDir() / "montaro";
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    TestSupport::TempDir folder;
    const std::vector<TableRace> races = RaceTable();
    std::set<std::pair<std::string, int>> layouts;
    for (const TableRace& race : races)
        layouts.emplace(race.Map, race.Variant);
    // The set holds distinct pairs of map and variant, so several races on one layout count once.
    ASSERT_EQ(layouts.size(), 6u) << "every track, both layouts";
    std::map<int, pid_t> running;
    // All children are started before the first wait, which is what makes them run side by side.
    // Each has its own data folder and report path, so no race picks up what another has stored.
    for (const TableRace& race : races)
    {
        const std::string id = std::to_string(race.Id);
        std::filesystem::create_directories(folder.Path() / id);
        running[race.Id] =
            Launch({program.string(), "--headless", "--race", id, "--autopilot", "--seed", "7", "--data-dir",
                    (folder.Path() / id).string(), "--report", (folder.Path() / (id + ".json")).string()});
    }
    // The waits go in table order. A child that ends early keeps its exit status until its turn
    // comes, so the order of finishing does not matter.
    for (const TableRace& race : races)
    {
        SCOPED_TRACE("race " + std::to_string(race.Id) + " " + race.Map + " layout " +
                     std::to_string(race.Variant));
        int status = 0;
        waitpid(running[race.Id], &status, 0);
        // WIFEXITED comes first because WEXITSTATUS means nothing for a child that a signal ended.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
        const nlohmann::json report = ReadJson(folder.Path() / (std::to_string(race.Id) + ".json"));
        ASSERT_TRUE(report.is_object());
        for (const char* member : {"RaceTime", "LapTimes", "Checkpoints", "WrongCheckpoints", "Resets",
                                   "TopSpeed", "SimulatedSeconds", "Frames", "WallClockSeconds"})
            EXPECT_TRUE(report.contains(member)) << member;
        // The fallbacks given to value() from here on are picked to fail: a report without Resets
        // reads as -1 and one without TopSpeed as 0 and then 999, so a lost member cannot pass as
        // a good figure.
        EXPECT_TRUE(report.value("Finished", false));
        EXPECT_EQ(report.value("Resets", -1), 0);
        EXPECT_EQ(report.value("WrongCheckpoints", -1), 0);
        const auto [length, intermediates] = Layout(race);
        // One crossing of the line starts the race, then each lap passes the intermediate
        // checkpoints and the line again. With 3 laps and 4 intermediates that is 1 + 3 * 5 = 16.
        EXPECT_EQ(report.value("Checkpoints", 0), 1 + race.Laps * static_cast<int>(intermediates + 1));
        const auto laps = report.value("LapTimes", std::vector<float>{});
        ASSERT_EQ(laps.size(), static_cast<size_t>(race.Laps));
        float sum = 0.0f;
        // Dividing by 3.6 turns km/h into m/s. A lap of 1000 m must therefore take more than about
        // 19.5 s and less than 120 s.
        for (float lap : laps)
        {
            // Between a car at its top speed all the way (185 km/h) and a crawl at 30 km/h.
            EXPECT_GT(lap, length / (185.0f / 3.6f));
            EXPECT_LT(lap, length / (30.0f / 3.6f));
            sum += lap;
        }
        // The allowance grows with the number of laps summed: 3 laps may differ by 0.03 s.
        EXPECT_NEAR(report.value("RaceTime", 0.0f), sum, 0.01f * static_cast<float>(race.Laps));
        EXPECT_GT(report.value("TopSpeed", 0.0f), 60.0f);
        EXPECT_LE(report.value("TopSpeed", 999.0f), 200.0f);
        // The autopilot uses nitro, takes a bottle, a strip and a speed trap every lap, and scores combos.
        EXPECT_GT(report.value("Boosts", 0), 0);
        EXPECT_GE(report.value("Bottles", 0), race.Laps);
        EXPECT_GE(report.value("Strips", 0), race.Laps);
        EXPECT_GE(report.value("Traps", 0), race.Laps);
        // One successful combo with a result above zero is enough. A report without the list gives
        // an empty array, for which any_of is false, so the check fails.
        const nlohmann::json combos = report.value("Combos", nlohmann::json::array());
        EXPECT_TRUE(std::any_of(combos.begin(), combos.end(),
                                [](const nlohmann::json& combo) {
                                    return combo.value("Success", false) && combo.value("Result", 0.0) > 0.0;
                                }))
            << combos.dump();
    }
}

namespace
{
// Sets the process-wide paths for one test and undoes them afterwards. GoogleTest builds a new
// fixture for each test, so every test has its own data folder object and a personal best does not
// carry over.
class HeadlessRaceInProcess : public ::testing::Test
{
protected:
    HeadlessRaceInProcess()
    {
        Runtime::Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Runtime::Paths::SetPersistentDataPath(data.Path());
        // Runs again for each test of the fixture, so registering the same scenes repeatedly in
        // one process has to work.
        RegisterRaceScenes();
    }
    ~HeadlessRaceInProcess() override { Runtime::Paths::ResetOverrides(); }
    // As a member it is built before the constructor body, which needs its path, and destroyed
    // after the destructor body has reset the overrides.
    TestSupport::TempDir data;
};
} // namespace

TEST_F(HeadlessRaceInProcess, SameSeedAndSameInputGiveTheSameRaceTimeToTheMillisecond)
{
    // A person's run: away from the line, a lift, a left and right flick, then flat out.
    const std::filesystem::path input = data.Path() / "run.jsonl";
    {
        // The inner scope closes the stream, so the whole file is on disk before a runner opens
        // it.
        std::ofstream file(input);
        file << "# replayed inputs\n"
             << R"({"t":0,"Steer":0,"Acceleration":1,"Boost":0})"
             << "\n"
             << R"({"t":2.5,"Steer":0,"Acceleration":0})"
             << "\n"
             << R"({"t":3.0,"Steer":-0.4,"Acceleration":1})"
             << "\n"
             << R"({"t":3.4,"Steer":0.4,"Acceleration":1,"Boost":1})"
             << "\n"
             << R"({"t":3.8,"Steer":0,"Acceleration":1,"Boost":0})"
             << "\n";
    }
    HeadlessRaceRunner::Options replay;
    replay.RaceId = 1;
    replay.Driver = HeadlessRaceRunner::DriverKind::InputFile;
    replay.InputFile = input;
    replay.Seed = 11;
    // This run need not finish. The checks below ask only that the car has crossed the line and
    // that both runs agree.
    replay.TimeLimit = 14.0;
    HeadlessRaceRunner::Options autopilot;
    autopilot.RaceId = 3;
    autopilot.Laps = 1;
    autopilot.Seed = 11;

    // Both runs of a pair use the same data folder, so the second autopilot run can find the
    // finished first one there. Its figures must match even so, and they are compared exactly,
    // with no tolerance.
    for (const HeadlessRaceRunner::Options& options : {replay, autopilot})
    {
        Runtime::Result<HeadlessRaceReport> first = HeadlessRaceRunner::Run(options);
        Runtime::Result<HeadlessRaceReport> second = HeadlessRaceRunner::Run(options);
        ASSERT_TRUE(first) << first.Error();
        ASSERT_TRUE(second) << second.Error();
        EXPECT_GT(first->RaceTime, 0.0f) << "the car crossed the start line";
        // The race time is compared in the form the report gives it, the other figures as the
        // fields hold them.
        EXPECT_EQ(first->ToJson()["RaceTime"], second->ToJson()["RaceTime"]);
        EXPECT_EQ(first->Frames, second->Frames);
        EXPECT_EQ(first->Checkpoints, second->Checkpoints);
        EXPECT_EQ(first->TopSpeed, second->TopSpeed);
    }
}

TEST_F(HeadlessRaceInProcess, ASecondRaceInTheSameDataFolderRacesTheFirstAsPBAndKeepsItsFigures)
{
    HeadlessRaceRunner::Options autopilot;
    autopilot.RaceId = 3;
    autopilot.Laps = 1;
    autopilot.Seed = 5;
    Runtime::Result<HeadlessRaceReport> first = HeadlessRaceRunner::Run(autopilot);
    ASSERT_TRUE(first) << first.Error();
    ASSERT_TRUE(first->Finished);
    // The data folder is new, so there is no earlier run to race against.
    EXPECT_TRUE(first->Ghosts.empty());
    const std::filesystem::path folder = data.Path() / "personal-best";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the finished run is kept";
    // The distance from the first directory entry to the end iterator is the number of entries:
    // one finished run leaves one.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    // Driver, seed and laps are unchanged, so a difference from the first report could only come
    // from the stored run.
    Runtime::Result<HeadlessRaceReport> second = HeadlessRaceRunner::Run(autopilot);
    ASSERT_TRUE(second) << second.Error();
    ASSERT_EQ(second->Ghosts.size(), 1u);
    EXPECT_EQ(second->Ghosts[0].Name, "PB");
    EXPECT_FLOAT_EQ(second->Ghosts[0].Time, first->RaceTime);
    // The ghost changes nothing of the player's race, and its report's figures stay repeatable.
    EXPECT_EQ(second->ToJson()["RaceTime"], first->ToJson()["RaceTime"]);
    EXPECT_EQ(second->Frames, first->Frames);
    EXPECT_TRUE(second->Order.empty()) << "off-line, and the PB is not ranked";
}

TEST_F(HeadlessRaceInProcess, BadInputFilesAndUnknownRacesAreRefusedWithAReason)
{
    const std::filesystem::path input = data.Path() / "bad.jsonl";
    {
        std::ofstream file(input);
        file << R"({"t":1,"Steer":0})"
             << "\n"
             << R"({"t":0.5,"Steer":1})"
             << "\n";
    }
    HeadlessRaceRunner::Options options;
    options.Driver = HeadlessRaceRunner::DriverKind::InputFile;
    options.InputFile = input;
    Runtime::Result<HeadlessRaceReport> backwards = HeadlessRaceRunner::Run(options);
    ASSERT_FALSE(backwards);
    EXPECT_NE(backwards.Error().find("line 2"), std::string::npos) << backwards.Error();

    // InputFile still names the bad file here. With the autopilot driving, the refusal has to be
    // about the race id and not about that file.
    options.Driver = HeadlessRaceRunner::DriverKind::Autopilot;
    options.RaceId = 999;
    Runtime::Result<HeadlessRaceReport> unknown = HeadlessRaceRunner::Run(options);
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.Error().find("no race 999"), std::string::npos) << unknown.Error();
}

// "--race random" draws among the races the game offers; race 7 of the table is not released.
TEST_F(HeadlessRaceInProcess, RaceIdsAreNumbersOrRandomAmongTheReleasedRaces)
{
    EXPECT_EQ(RaceSelection::ParseRaceId("3"), 3);
    // The whole text has to be a number or exactly "random"; a leading blank or something trailing
    // is refused.
    for (const char* bad : {"", "x", "3x", " 3", "random7"})
        EXPECT_FALSE(RaceSelection::ParseRaceId(bad).has_value()) << '"' << bad << '"';
    std::set<int> drawn;
    // If the six ids are equally likely, one given id stays undrawn with a chance of (5/6)^200,
    // about 1.5e-16, so a missing id means a real fault and not bad luck.
    for (int draw = 0; draw < 200; ++draw)
    {
        const std::optional<int> id = RaceSelection::ParseRaceId("random");
        ASSERT_TRUE(id.has_value());
        drawn.insert(*id);
    }
    // Comparing the whole set catches both a released race that is never drawn and an id that
    // should not be offered.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

namespace
{
// Counts the frames the update manager steps it.
class ManagedTally : public Hollowpine::Core::Common::ManagedComponent
{
public:
    void ManagedUpdate() override { ++Frames; }
    int64_t Frames = 0;
};
} // namespace

// Each race owns its engine. The second must start as clean as the first: its own application object
// and update manager (nothing left over from the first engine's quitting), managed components
// stepped every frame, and the race run to the finish.
TEST_F(HeadlessRaceInProcess, RacesInEnginesOneAfterAnotherEachHaveTheirOwnAppAndUpdateManager)
{
    HeadlessRaceRunner::Options options;
    options.RaceId = 6;
    options.Laps = 1;
    std::vector<int> apps, managers;
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "first engine" : "second engine");
        // Local to the loop body, so the first runner is destroyed before the second one is built.
        HeadlessRaceRunner race(options);
        Runtime::Result<void> started = race.Start();
        ASSERT_TRUE(started) << started.Error();
        MontaroApp* app = MontaroApp::Instance();
        Hollowpine::Core::Common::UpdateManager* manager =
            Hollowpine::Core::Common::UpdateManager::Instance();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(manager, nullptr);
        // Ids are kept instead of pointers, because a new object may be given the address of one
        // already freed and would then look the same.
        apps.push_back(app->InstanceId());
        managers.push_back(manager->InstanceId());
        // Added after Start, when the engine exists, and before the first Step, so the tally can
        // count from the first frame.
        Runtime::Ref<ManagedTally> tally(&Runtime::CreateGameObject("Tally").AddComponent<ManagedTally>());

        // Counts the steps that returned true. The last call, which returns false, is not counted
        // although it may still update the tally, hence "at least" in the check below.
        int64_t frames = 0;
        while (race.Step())
            ++frames;
        const HeadlessRaceReport report = race.Report();
        EXPECT_TRUE(report.Finished);
        // The reference must still be valid once the race is over, before its count can be read.
        ASSERT_TRUE(tally);
        EXPECT_GE(tally->Frames, frames) << "stepped by the update manager every frame";
    }
    EXPECT_NE(apps[0], apps[1]);
    EXPECT_NE(managers[0], managers[1]);
}
