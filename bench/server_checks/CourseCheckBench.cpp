#include "content/tracks/TrackSpline.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "server/content/RaceCourses.h"
#include "server/service/GhostRunCheck.h"
#include "server/service/GhostUploadCheck.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// The game's Harbour track, first layout, as the server loads it.
struct Harbour
{
    TrackData Track;
    std::vector<TrackGate> Gates;
    float MaxSpeed = 0.0f;

    Harbour()
    {
        // The build copies the content beside its programs.
        const std::filesystem::path content =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
        std::ifstream in(content / "tracks" / "Harbour.json");
        std::ostringstream text;
        text << in.rdbuf();
        Track = TrackData::Parse(text.str()).Value();
        const auto races = Montaro::Server::TrackCatalog::FromFolder(content / "SpreadsheetsData");
        const auto courses =
            Montaro::Server::RaceCourses::Load(races, content / "tracks", content / "SpreadsheetsData");
        Gates = courses.GatesOf(1);
        MaxSpeed = courses.MaxSpeed();
    }
};

// Three minutes round the Harbour's centre line, sampled every 0.25 s as the recorder does: 720
// frames, as many laps as fit.
GhostRecordFileData ThreeMinuteRun(const Harbour& h)
{
    const TrackSpline spline(h.Track.Points, h.Track.SampleSpacing);
    const auto& samples = spline.Samples();
    const float laps = std::floor(179.0f * 45.0f / spline.Length());
    const float speed = laps * spline.Length() / 179.0f;
    GhostRecordFileData run;
    run.RacerId = 7;
    run.RaceTime = 179.0f;
    const float start = h.Track.Variants[0].Start * spline.Length();
    for (int i = 0; i < 720; ++i)
    {
        const float t = 0.25f * static_cast<float>(i);
        const float d = start - 8.0f + speed * t;
        run.Frames.push_back(
            {t, samples[spline.IndexAt(d)].Position + Runtime::Vector3(0, 0.6f, 0), {0, 90, 0}});
    }
    // The line crossings fall between samples: claim what the frames show.
    run.RaceTime = laps * spline.Length() / speed;
    return run;
}

void BM_CourseCheckThreeMinuteRun(benchmark::State& state)
{
    const Harbour h;
    const GhostRecordFileData run = ThreeMinuteRun(h);
    if (const auto why = Montaro::Server::GhostRunCheck::Check(run.Frames, h.Gates, h.MaxSpeed, run.RaceTime);
        !why.empty())
    {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Montaro::Server::GhostRunCheck::Check(run.Frames, h.Gates, h.MaxSpeed, run.RaceTime));
}
BENCHMARK(BM_CourseCheckThreeMinuteRun)->Unit(benchmark::kMicrosecond);

// What an upload costs before the database: inflate and read the record, then the course check.
void BM_UploadChecksThreeMinuteRun(benchmark::State& state)
{
    const Harbour h;
    const GhostRecordFileData run = ThreeMinuteRun(h);
    const auto bytes = GhostRecordFileData::GetFormatedData(run);
    const auto timeMs = static_cast<uint64_t>(static_cast<double>(run.RaceTime) * 1000.0);
    for (auto _ : state)
    {
        GhostRecordFileData record;
        if (!Montaro::Server::GhostUploadCheck::Check(bytes, 7, timeMs, &record).empty())
        {
            state.SkipWithError("the record was refused");
            return;
        }
        benchmark::DoNotOptimize(
            Montaro::Server::GhostRunCheck::Check(record.Frames, h.Gates, h.MaxSpeed, record.RaceTime));
    }
}
BENCHMARK(BM_UploadChecksThreeMinuteRun)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
