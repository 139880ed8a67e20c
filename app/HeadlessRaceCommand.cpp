/*
 * Turns the --race options into HeadlessRaceRunner::Options, drives one race with them and maps
 * the outcome to an exit code. The numbers, the choice of driver and the sound file are checked
 * before the runner is made, so a bad one ends with a message and code 2 instead of a half-run
 * race. The report then goes to the --report file, or to standard output without one.
 */
#include "app/HeadlessRaceCommand.h"

#include "app/HeadlessRaceRunner.h"
#include "app/RaceSelection.h"
#include "game/core/common/CommandLine.h"
#include "runtime/platform/ParseWhole.h"

#include <cstdio>
#include <fstream>
#include <string>

// The help texts repeat defaults and limits that are held elsewhere, such as 0.2 to 1 for --pace
// in RunIfAsked, so a change to one needs a change to the other.
void HeadlessRaceCommand::Declare(Hollowpine::Core::Common::CommandLine& commandLine)
{
    commandLine.Option("race", "ID", "headless: drive race ID of the race table (or a random one) and report")
        .Option("laps", "N", "with --race: drive N laps instead of the race's own count")
        .Flag("autopilot", "with --race: the autopilot drives (the default)")
        .Option("input", "FILE", "with --race: replay timed inputs from FILE (JSON lines)")
        .Option("seed", "S", "with --race: seed of the random source")
        .Option("report", "FILE", "with --race: write the race report (JSON) to FILE")
        .Option("pace", "F", "with --race: the autopilot's top speed times F (0.2 to 1)")
        .Option("server", "URL", "with --race: sign in to URL, race its ghosts and upload the run")
        .Option("audio-out", "FILE", "with --race: write what the race sounded like to FILE (WAV)");
}

std::optional<int> HeadlessRaceCommand::RunIfAsked(const Hollowpine::Core::Common::CommandLine& commandLine)
{
    const std::optional<std::string> raceText = commandLine.Value("race");
    // No --race and a bad --race are kept apart: the empty result lets the game start, while an
    // unusable ID ends the program with 2.
    if (!raceText)
        return std::nullopt;
    HeadlessRaceRunner::Options options;
    const std::optional<int> raceId = RaceSelection::FromOption(*raceText);
    if (!raceId)
        return 2;
    options.RaceId = *raceId;
    if (const auto laps = commandLine.Value("laps"))
    {
        const auto parsed = Runtime::ParseWhole<int>(*laps);
        if (!parsed || *parsed < 1 || *parsed > 100)
        {
            std::fprintf(stderr, "montaro: --laps needs a number from 1 to 100\n");
            return 2;
        }
        options.Laps = *parsed;
    }
    if (const auto seed = commandLine.Value("seed"))
    {
        const auto parsed = Runtime::ParseWhole<uint64_t>(*seed);
        if (!parsed)
        {
            std::fprintf(stderr, "montaro: --seed needs a non-negative whole number\n");
            return 2;
        }
        options.Seed = *parsed;
    }
    if (const auto input = commandLine.Value("input"))
    {
        // The autopilot is already the default in Options, so the flag changes nothing by itself
        // and is read only to refuse it next to --input.
        if (commandLine.Has("autopilot"))
        {
            std::fprintf(stderr, "montaro: --input and --autopilot exclude each other\n");
            return 2;
        }
        options.Driver = HeadlessRaceRunner::DriverKind::InputFile;
        options.InputFile = *input;
    }

    if (const auto pace = commandLine.Value("pace"))
    {
        const auto parsed = Runtime::ParseWhole<float>(*pace);
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!parsed || !(*parsed >= 0.2f && *parsed <= 1.0f))
        {
            std::fprintf(stderr, "montaro: --pace needs a number from 0.2 to 1\n");
            return 2;
        }
        options.Pace = *parsed;
    }
    // An empty string stands for "not asked for": the runner signs in only with a non-empty Server
    // and captures sound only with a non-empty AudioOut.
    options.Server = commandLine.Value("server").value_or("");
    options.AudioOut = commandLine.Value("audio-out").value_or("");
    // The temporary stream creates the file, or empties an existing one, and closes it at once;
    // the sound itself is written after the race.
    if (!options.AudioOut.empty() && !std::ofstream(options.AudioOut, std::ios::binary | std::ios::trunc))
    {
        // Said before the race rather than after it.
        std::fprintf(stderr, "montaro: --audio-out: cannot open %s for writing\n", options.AudioOut.c_str());
        return 2;
    }

    Runtime::Result<HeadlessRaceReport> report = HeadlessRaceRunner::Run(options);
    // A race that ran out of time is not an error here: it comes back as a report with Finished
    // false and is still delivered below.
    if (!report)
    {
        std::fprintf(stderr, "montaro: race %d: %s\n", options.RaceId, report.Error().c_str());
        return 1;
    }
    const std::string json = report->ToJson().dump(2);
    if (const auto path = commandLine.Value("report"))
    {
        if (Runtime::Result<void> written = report->Write(*path); !written)
        {
            std::fprintf(stderr, "montaro: cannot write the report to %s: %s\n", path->c_str(),
                         written.Error().c_str());
            return 1;
        }
    }
    else
        std::printf("%s\n", json.c_str());
    return report->Finished ? 0 : 1;
}
