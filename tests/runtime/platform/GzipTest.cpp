/*
 * Checks gzip packing and unpacking on round trips, against the system's gzip command, and on
 * damaged or oversized streams. Bad input must come back as an error with a message, and output
 * may never exceed the caller's limit. The interoperability test needs a shell with gzip on its
 * path.
 */
#include "runtime/platform/Gzip.h"
#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

using namespace Runtime;

namespace
{
// Something like a recorded run: slowly changing floats.
Bytes GhostLike(size_t size)
{
    Bytes out;
    float x = 0, v = 0.3f;
    while (out.size() < size)
    {
        x += v;
        v += 0.001f;
        const auto* p = reinterpret_cast<const uint8_t*>(&x);
        out.insert(out.end(), p, p + sizeof x);
    }
    // The loop adds whole floats and may overshoot by up to three bytes when the size is not a
    // multiple of four.
    out.resize(size);
    return out;
}

// Noise that deflate cannot shrink, the opposite of GhostLike; the seed keeps it the same on every
// run.
Bytes RandomBytes(size_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    Bytes out(size);
    for (auto& b : out)
        b = static_cast<uint8_t>(rng());
    return out;
}

int Shell(const std::string& command)
{
    return std::system(command.c_str());
}
} // namespace

TEST(Gzip, RoundTripsEveryKindOfInput)
{
    const std::vector<Bytes> inputs = {
        {}, ToBytes("a"), GhostLike(20 * 1024), RandomBytes(100 * 1024, 7), Bytes(1 << 20, 0)};
    for (const auto& input : inputs)
    {
        Bytes packed = Gzip::Compress(input);
        // Even empty input needs a 10-byte header and an 8-byte trailer, and the header starts
        // with the two magic bytes checked next.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        auto back = Gzip::Decompress(packed);
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back.Value(), input);
    }
}

TEST(Gzip, InteroperatesWithTheGzipCommand)
{
    TestSupport::TempDir dir;
    Bytes original = GhostLike(30000);
    auto ours = dir.Path() / "ours.gz";
    ASSERT_TRUE(Files::WriteAtomic(ours, Gzip::Compress(original)));
    ASSERT_EQ(Shell("gzip -dc '" + ours.string() + "' > '" + (dir.Path() / "ours.out").string() + "'"), 0);
    auto unpacked = Files::ReadAll(dir.Path() / "ours.out");
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked.Value(), original);

    // Two files through gzip, concatenated: two members, read as one stream.
    ASSERT_TRUE(Files::WriteAtomic(dir.Path() / "a", ToBytes("first half, ")));
    ASSERT_TRUE(Files::WriteAtomic(dir.Path() / "b", original));
    // Opens a single quote that each use closes after the file name, so d + "a'" becomes one
    // quoted path even if the directory contains spaces.
    std::string d = "'" + dir.Path().string() + "/";
    ASSERT_EQ(Shell("gzip -9 -c " + d + "a' > " + d + "theirs.gz' && gzip -1 -c " + d + "b' >> " + d +
                    "theirs.gz'"),
              0);
    auto theirs = Files::ReadAll(dir.Path() / "theirs.gz");
    ASSERT_TRUE(theirs);
    auto read = Gzip::Decompress(theirs.Value());
    ASSERT_TRUE(read) << read.Error();
    Bytes expected = ToBytes("first half, ");
    expected.insert(expected.end(), original.begin(), original.end());
    EXPECT_EQ(read.Value(), expected);
}

TEST(Gzip, BadStreamsAreErrorsNotCrashes)
{
    Bytes good = Gzip::Compress(GhostLike(4000));

    // Covers every proper prefix, from no bytes at all to a stream lacking only its last byte.
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        auto r = Gzip::Decompress(ByteSpan(good.data(), cut));
        ASSERT_FALSE(r) << "prefix of " << cut << " bytes was accepted";
        EXPECT_FALSE(r.Error().empty());
    }

    struct Case
    {
        const char* name;
        Bytes data;
    };
    Bytes flippedBody = good;
    flippedBody[good.size() / 2] ^= 0x55;
    Bytes badCrc = good;
    // The last eight bytes are the CRC followed by the length, four bytes each. Size - 6 therefore
    // falls in the CRC, and size - 1 below is the top byte of the length.
    badCrc[good.size() - 6] ^= 1;
    Bytes badLength = good;
    badLength[good.size() - 1] ^= 1;
    Bytes garbageAfter = good;
    garbageAfter.insert(garbageAfter.end(), {'j', 'u', 'n', 'k'});
    Bytes zlibNotGzip = {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    const Case cases[] = {{"flipped body", flippedBody}, {"bad crc", badCrc},
                          {"bad length", badLength},     {"garbage after", garbageAfter},
                          {"zlib framing", zlibNotGzip}, {"text", ToBytes("hello")}};
    for (const auto& c : cases)
        EXPECT_FALSE(Gzip::Decompress(c.data)) << c.name;

    // Zero padding after the last member is what some writers add; gzip accepts it too.
    Bytes padded = good;
    padded.insert(padded.end(), 8, 0);
    EXPECT_TRUE(Gzip::Decompress(padded));

    // And the thread's inflate state is fine afterwards.
    EXPECT_TRUE(Gzip::Decompress(good));
}

TEST(Gzip, OutputPastTheLimitIsRefused)
{
    Bytes zeros(1 << 20, 0); // about 1 KiB packed: a small bomb
    Bytes packed = Gzip::Compress(zeros, 9);
    // One byte short of the real size must fail, while a limit of exactly that size is accepted
    // below.
    auto capped = Gzip::Decompress(packed, zeros.size() - 1);
    ASSERT_FALSE(capped);
    EXPECT_NE(capped.Error().find("limit"), std::string::npos);
    EXPECT_TRUE(Gzip::Decompress(packed, zeros.size()));
    // The largest possible limit must not wrap around: adding one to it would give zero.
    auto unbounded = Gzip::Decompress(packed, SIZE_MAX);
    ASSERT_TRUE(unbounded);
    EXPECT_EQ(unbounded.Value().size(), zeros.size());
    // A limit of zero still admits a stream that unpacks to nothing.
    EXPECT_TRUE(Gzip::Decompress(Gzip::Compress({}), 0));
    EXPECT_FALSE(Gzip::Decompress(Gzip::Compress(ToBytes("x")), 0));
}

TEST(Gzip, RandomDamageNeverCrashesOrHangs)
{
    Bytes good = Gzip::Compress(GhostLike(3000));
    std::mt19937 rng(12345);
    // Bounded by time, not by count, so the number of runs depends on the machine although the
    // damage sequence is fixed.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    int accepted = 0, runs = 0;
    while (std::chrono::steady_clock::now() < end)
    {
        Bytes bad = good;
        int flips = 1 + static_cast<int>(rng() % 4);
        // The new byte may equal the old one, so a run can leave the stream intact. That is why
        // acceptances are counted and not forbidden.
        for (int i = 0; i < flips; ++i)
            bad[rng() % bad.size()] = static_cast<uint8_t>(rng());
        auto r = Gzip::Decompress(bad, 1 << 16);
        accepted += r.IsOk();
        ++runs;
        // Only changes to header fields that carry no data can leave the stream valid.
        if (r)
        {
            EXPECT_LE(r.Value().size(), 1u << 16);
        }
    }
    EXPECT_GT(runs, 100);
    EXPECT_LT(accepted, runs);
}
