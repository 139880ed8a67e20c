#include "runtime/platform/Gzip.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

using namespace Runtime;

namespace
{
// A recorded run: 720 frames of position, rotation and speed drifting slowly (about 20 KB).
Bytes GhostFrames()
{
    Bytes out;
    float values[7] = {10.0f, 0.5f, -40.0f, 0.0f, 0.7071f, 0.0f, 0.7071f};
    for (int frame = 0; frame < 720; ++frame)
    {
        values[0] += 0.8f + 0.001f * frame;
        values[2] += 0.3f;
        values[4] = 0.7071f + 0.0001f * frame;
        const auto* p = reinterpret_cast<const uint8_t*>(values);
        out.insert(out.end(), p, p + sizeof values);
    }
    return out;
}
} // namespace

// Argument: compression level (1 is what Compress uses by default, -1 zlib's own default).
static void GzipCompressGhost(benchmark::State& state)
{
    Bytes input = GhostFrames();
    int level = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Gzip::Compress(input, level));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
    state.counters["in_bytes"] = static_cast<double>(input.size());
    state.counters["out_bytes"] = static_cast<double>(Gzip::Compress(input, level).size());
}
BENCHMARK(GzipCompressGhost)->Arg(-1)->Arg(1)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);

// The same at level 1 with a deflate state set up and torn down per call, to show what reusing it saves.
static void GzipCompressGhostFreshState(benchmark::State& state)
{
    Bytes input = GhostFrames();
    for (auto _ : state)
    {
        z_stream s{};
        deflateInit2(&s, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        Bytes out(deflateBound(&s, static_cast<uLong>(input.size())));
        s.next_in = input.data();
        s.avail_in = static_cast<uInt>(input.size());
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        deflate(&s, Z_FINISH);
        out.resize(s.total_out);
        deflateEnd(&s);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(GzipCompressGhostFreshState)->Unit(benchmark::kMicrosecond);

static void GzipDecompressGhost(benchmark::State& state)
{
    Bytes packed = Gzip::Compress(GhostFrames());
    for (auto _ : state)
        benchmark::DoNotOptimize(Gzip::Decompress(packed));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GhostFrames().size()));
}
BENCHMARK(GzipDecompressGhost)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
