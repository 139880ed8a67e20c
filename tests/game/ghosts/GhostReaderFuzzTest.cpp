/*
 * Feeds damaged ghost records to the reader and accepts two outcomes: a normal return or a
 * GhostFormatError. Seeds are built once, one for each version digit from 1 to 6, then copied and
 * mutated in every run, as raw bytes or after compression. The generator's seed is fixed, so a run
 * number reported on failure leads back to the same input.
 */
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/ghosts/format/ZipUtil.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace
{
std::vector<uint8_t> Seed(int version)
{
    GhostRecordFileData data;
    data.RacerName = "seed";
    for (int i = 0; i < 12; ++i)
        data.Frames.push_back({0.25f * i, {1.0f * i, 0.5f, -2.0f * i}, {10.0f * i, 90.0f, 359.0f}});
    std::vector<uint8_t> raw = GhostRecordFileData::WriteUncompressed(data);
    raw[4] = static_cast<uint8_t>('0' + version); // other layouts read the same bytes differently
    return raw;
}

// Applies one to eight edits, each to the bytes as the previous edit left them. Once the buffer is
// empty only an insertion, at index 0, has an effect; the empty checks keep the modulo and the
// indexing valid.
void Mutate(std::vector<uint8_t>& bytes, std::mt19937& rng)
{
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e)
    {
        const uint32_t kind = rng() % 5;
        const size_t at = bytes.empty() ? 0 : rng() % bytes.size();
        if (kind == 0 && !bytes.empty())
            bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
        else if (kind == 1 && !bytes.empty())
            bytes[at] = static_cast<uint8_t>(rng());
        else if (kind == 2)
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng()));
        else if (kind == 3 && !bytes.empty())
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
        else if (!bytes.empty())
            bytes.resize(at); // truncation
    }
}

// Only GhostFormatError may come out of the reader; anything else (or a sanitizer report) is a fault.
void ReadMustNotCrash(const std::vector<uint8_t>& bytes, bool compressed)
{
    try
    {
        if (compressed)
            GhostRecordFileData::Parse(bytes);
        else
            GhostRecordFileData::ReadUncompressed(bytes);
    }
    catch (const GhostFormatError&)
    {
    }
}
} // namespace

TEST(GhostReaderFuzz, RandomMutationsAreReadOrRefusedNeverCrash)
{
    Runtime::ScopedLogCapture quiet;
    std::mt19937 rng(20261223);
    std::vector<std::vector<uint8_t>> seeds;
    for (int version = 1; version <= 6; ++version)
        seeds.push_back(Seed(version));
    // The loop ends at 200000 runs or after two seconds; the final check demands over 1000 runs,
    // so a very slow reader fails too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int runs = 0;
    while (runs < 200000 && std::chrono::steady_clock::now() < deadline)
    {
        std::vector<uint8_t> bytes = seeds[static_cast<size_t>(runs) % seeds.size()];
        const bool compressed = runs % 4 == 0;
        if (compressed)
            bytes = ZipUtil::CompressBytes(bytes);
        // Mutating after compression damages the GZIP stream itself, not the record inside it.
        Mutate(bytes, rng);
        ASSERT_NO_THROW(ReadMustNotCrash(bytes, compressed)) << "run " << runs;
        ++runs;
    }
    EXPECT_GT(runs, 1000);
}
