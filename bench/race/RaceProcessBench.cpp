// Whole headless race processes, as a bot or a test farm starts them: exec, the dynamic loader,
// start-up, the race, the report and exit, timed from the spawn to the child's exit.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

// The game beside this benchmark in the build folder, or MONTARO_BIN.
fs::path GameProgram()
{
    if (const char* bin = std::getenv("MONTARO_BIN"))
        return bin;
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path() / "montaro";
}

// Runs one race in a child process with a fresh data folder; false when it did not finish.
bool RunProcess(const fs::path& game, int race, const fs::path& folder, double& wall, nlohmann::json& report)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string raceText = std::to_string(race), folderText = folder.string(),
                      reportText = (folder / "report.json").string(), gameText = game.string();
    std::vector<std::string> args{gameText,     "--headless", "--race",   raceText,  "--autopilot",
                                  "--data-dir", folderText,   "--report", reportText};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, gameText.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return false;
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream in(reportText);
    report = nlohmann::json::parse(in, nullptr, false);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && report.is_object() &&
           report.value("Finished", false);
}

// A whole race of the table in its own process, autopilot driving: simulated seconds per wall-clock
// second of the process. OutsideRaceMs is the part spent outside the runner (exec, loading, set-up
// before the runner, exit); StartMs the runner's own start-up inside the fresh process.
void BM_HeadlessRaceProcess(benchmark::State& state)
{
    const fs::path game = GameProgram();
    if (!fs::exists(game))
    {
        state.SkipWithError("no montaro program beside the benchmark (set MONTARO_BIN)");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("montaro-bench-process-" + std::to_string(getpid()));
    double simulated = 0.0, wall = 0.0, inside = 0.0, start = 0.0;
    for (auto _ : state)
    {
        double seconds = 0.0;
        nlohmann::json report;
        if (!RunProcess(game, static_cast<int>(state.range(0)), folder, seconds, report))
        {
            state.SkipWithError("the race process failed or did not finish");
            break;
        }
        state.SetIterationTime(seconds);
        simulated += report.value("SimulatedSeconds", 0.0);
        inside += report.value("WallClockSeconds", 0.0);
        start += report.value("StartSeconds", 0.0);
        wall += seconds;
    }
    fs::remove_all(folder);
    if (wall > 0.0)
    {
        state.counters["TimesRealTime"] = simulated / wall;
        state.counters["InProcessTimesRealTime"] = simulated / inside;
        const double iterations = static_cast<double>(state.iterations());
        state.counters["OutsideRaceMs"] = 1000.0 * (wall - inside) / iterations;
        state.counters["StartMs"] = 1000.0 * start / iterations;
    }
}
BENCHMARK(BM_HeadlessRaceProcess)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
} // namespace
