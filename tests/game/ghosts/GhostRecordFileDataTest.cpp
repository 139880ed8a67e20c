/*
 * Pins the binary layout of ghost records by checking raw bytes at computed offsets and the values
 * read back. A record is a header with signature, racer, car, race time, frame count, duration and
 * position box, then 13 bytes per frame: time and position as fractions of the duration and the
 * box, and angles as single bytes. WriteUncompressed and ReadUncompressed handle the raw form,
 * GetFormatedData and ParseBinary the GZIP form. Headers of versions 1 to 5 are built by hand,
 * since the writer makes version 6, and damaged copies check the errors.
 */
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/ghosts/format/BinaryReader.h"
#include "game/ghosts/format/BinaryWriter.h"
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/ZipUtil.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using GhostFormat::BinaryReader;
using GhostFormat::BinaryWriter;
using Runtime::Vector3;

namespace
{
GhostMovementFrame Frame(float time, Vector3 position, Vector3 rotation = {})
{
    return GhostMovementFrame{time, position, rotation};
}

// The frames span x from -3 to 4 and z from 3 to 9 and leave y at 2, so the box has two moving
// axes and a flat one. The car's numbers all differ, which exposes swapped fields. The name holds
// a character of two UTF-8 bytes, so lengths must count bytes.
GhostRecordFileData SampleRecord()
{
    GhostRecordFileData data;
    data.RacerId = 42;
    data.RacerName = "Zoë & co";
    data.RacerNumberData = 0x0702030405000000ull;
    data.CarId = 3;
    data.CarSkinID = 2;
    data.CarColorPrimaryId = 4;
    data.CarColorSecondaryId = 7;
    data.CarColorTertiaryId = 9;
    data.CarDecalID = 1;
    data.CarDecalPositionsVariantID = 5;
    data.CarRoofDecorationID = 6;
    data.CarRoofDecorationPositionsVariantID = 8;
    data.RaceTime = 65.4321f;
    data.Frames = {Frame(0.0f, {1, 2, 3}, {0, 90, 0}), Frame(0.25f, {4, 2, 9}, {10, 180, 359}),
                   Frame(0.5f, {-3, 2, 6}, {350, 270, 1})};
    return data;
}

// The uncompressed layout from offset `at`: after the name the v6 header is fixed-size.
struct Layout
{
    explicit Layout(const std::vector<uint8_t>& raw) : Raw(raw), Reader(raw) {}
    const std::vector<uint8_t>& Raw;
    BinaryReader Reader;
};

// For SampleRecord the name takes 9 bytes, which gives 5 + 4 + 1 + 9 + 8 + 36 + 4 + 4 + 4 + 24 =
// 99. Counting back from this offset, the box starts 24 bytes before it and the duration 28.
size_t FramesOffset(const GhostRecordFileData& data)
{
    // signature (5) + RacerId (4) + name (1 + n for short names) + uint64 + 9 ints + RaceTime + N + D + 6 box
    return 5 + 4 + 1 + data.RacerName.size() + 8 + 9 * 4 + 4 + 4 + 4 + 6 * 4;
}

// Reads little-endian. Bytes promote to int, so the top one is cast to unsigned first; shifted by
// 24, a value from 128 up would otherwise reach the sign bit.
uint32_t U32At(const std::vector<uint8_t>& raw, size_t at)
{
    return raw[at] | (raw[at + 1] << 8) | (raw[at + 2] << 16) | (static_cast<uint32_t>(raw[at + 3]) << 24);
}

uint16_t U16At(const std::vector<uint8_t>& raw, size_t at)
{
    return static_cast<uint16_t>(raw[at] | (raw[at + 1] << 8));
}

float FloatAt(const std::vector<uint8_t>& raw, size_t at)
{
    return std::bit_cast<float>(U32At(raw, at));
}

std::vector<uint8_t> Zip(const std::vector<uint8_t>& raw)
{
    return ZipUtil::CompressBytes(raw);
}

// Turns the outcome into text: the reader's message, or "no error", which contains none of the
// expected fragments and so fails the check. Other exception types pass through and fail the test.
std::string ReadError(const std::vector<uint8_t>& compressed)
{
    try
    {
        GhostRecordFileData::ParseBinary(compressed);
    }
    catch (const GhostFormatError& error)
    {
        return error.what();
    }
    return "no error";
}
} // namespace

TEST(GhostRecordFileData, WritesTheVersion6LayoutFieldByField)
{
    const GhostRecordFileData data = SampleRecord();
    const std::vector<uint8_t> raw = ZipUtil::DecompressBytes(GhostRecordFileData::GetFormatedData(data));

    ASSERT_GE(raw.size(), 5u);
    // The string starts with its length, 4, followed by GhR6 in ASCII.
    EXPECT_EQ((std::vector<uint8_t>(raw.begin(), raw.begin() + 5)),
              (std::vector<uint8_t>{0x04, 0x47, 0x68, 0x52, 0x36}));

    BinaryReader reader(raw);
    EXPECT_EQ(reader.ReadString("sig"), "GhR6");
    EXPECT_EQ(reader.ReadInt32("id"), 42);
    EXPECT_EQ(reader.ReadString("name"), "Zoë & co");
    EXPECT_EQ(reader.ReadUInt64("number"), 0x0702030405000000ull);
    for (int expected : {3, 2, 4, 7, 9, 1, 5, 6, 8})
        EXPECT_EQ(reader.ReadInt32("car"), expected);
    EXPECT_EQ(reader.ReadFloat("race time"), 65.4321f);
    EXPECT_EQ(reader.ReadInt32("count"), 3);
    EXPECT_EQ(reader.ReadFloat("duration"), 0.5f);
    for (float expected : {-3.0f, 2.0f, 3.0f, 4.0f, 2.0f, 9.0f})
        EXPECT_EQ(reader.ReadFloat("box"), expected);
    EXPECT_EQ(reader.Remaining(), 3 * GhostRecordFileData::FrameBytes);
    // After reading the header field by field, the reader must stand where FramesOffset points;
    // the raw offsets in the other tests rest on this check.
    EXPECT_EQ(reader.Position(), FramesOffset(data));

    // Second frame: time 0.25 / 0.5 of 2^32, x = (4 - -3) / 7, z = (9 - 3) / 6, y never moves.
    EXPECT_EQ(U32At(raw, FramesOffset(data) + 13), 2147483648u);
    EXPECT_EQ(U16At(raw, FramesOffset(data) + 13 + 4), 65535);
    EXPECT_EQ(U16At(raw, FramesOffset(data) + 13 + 6), 0);
    EXPECT_EQ(U16At(raw, FramesOffset(data) + 13 + 8), 65535);
    // Angles scale by 255 / 360 and lose the fraction: 10 gives 7.08, 180 gives 127.5, 359 gives
    // 254.3.
    EXPECT_EQ(raw[FramesOffset(data) + 13 + 10], 7);   // 10 degrees
    EXPECT_EQ(raw[FramesOffset(data) + 13 + 11], 127); // 180
    EXPECT_EQ(raw[FramesOffset(data) + 13 + 12], 254); // 359
}

TEST(GhostRecordFileData, LogsRawAndZippedSizes)
{
    Runtime::ScopedLogCapture capture;
    const GhostRecordFileData data = SampleRecord();
    const auto zipped = GhostRecordFileData::GetFormatedData(data);
    const auto raw = GhostRecordFileData::WriteUncompressed(data);
    EXPECT_TRUE(capture.Contains(Runtime::LogLevel::Info, "binary: " + std::to_string(raw.size())));
    EXPECT_TRUE(capture.Contains(Runtime::LogLevel::Info, "binary zipped: " + std::to_string(zipped.size())));
}

TEST(GhostRecordFileData, RoundTripKeepsFieldsAndQuantisedFrames)
{
    const GhostRecordFileData data = SampleRecord();
    int version = 0;
    const GhostRecordFileData read =
        GhostRecordFileData::ParseBinary(GhostRecordFileData::GetFormatedData(data), &version);
    EXPECT_EQ(version, 6);
    EXPECT_EQ(read.RacerId, data.RacerId);
    EXPECT_EQ(read.RacerName, data.RacerName);
    EXPECT_EQ(read.RacerNumberData, data.RacerNumberData);
    EXPECT_EQ(read.CarId, data.CarId);
    EXPECT_EQ(read.CarSkinID, data.CarSkinID);
    EXPECT_EQ(read.CarColorPrimaryId, data.CarColorPrimaryId);
    EXPECT_EQ(read.CarColorSecondaryId, data.CarColorSecondaryId);
    EXPECT_EQ(read.CarColorTertiaryId, data.CarColorTertiaryId);
    EXPECT_EQ(read.CarDecalID, data.CarDecalID);
    EXPECT_EQ(read.CarDecalPositionsVariantID, data.CarDecalPositionsVariantID);
    EXPECT_EQ(read.CarRoofDecorationID, data.CarRoofDecorationID);
    EXPECT_EQ(read.CarRoofDecorationPositionsVariantID, data.CarRoofDecorationPositionsVariantID);
    EXPECT_EQ(read.RaceTime, data.RaceTime);
    ASSERT_EQ(read.Frames.size(), data.Frames.size());
    for (size_t i = 0; i < data.Frames.size(); ++i)
    {
        EXPECT_NEAR(read.Frames[i].Time, data.Frames[i].Time, 1e-6);
        for (int axis = 0; axis < 3; ++axis)
        {
            // The widest axis spans 7, so one position step is 7 / 65535. One angle step is 360 /
            // 255, about 1.41 degrees, and truncation can lose nearly all of it, hence 1.5.
            EXPECT_NEAR(read.Frames[i].Position[axis], data.Frames[i].Position[axis], 12.0 / 65535);
            EXPECT_NEAR(read.Frames[i].RotationEuler[axis], data.Frames[i].RotationEuler[axis], 1.5);
        }
    }
}

TEST(GhostRecordFileData, LastFrameStoresFullTimeAndReadsBackExactlyTheDuration)
{
    GhostRecordFileData data = SampleRecord();
    // The longest time is on the third frame, not the last, so the duration must be the maximum of
    // all times.
    data.Frames = {Frame(0.0f, {}), Frame(61.7f, {}), Frame(123.4567f, {}), Frame(100.0f, {})};
    const auto raw = GhostRecordFileData::WriteUncompressed(data);
    const size_t at = FramesOffset(data);
    EXPECT_EQ(FloatAt(raw, at - 28), 123.4567f);
    // A fraction of 1 times 2^32 would need 33 bits, so it is stored as the largest uint32, which
    // reads back as the exact duration.
    EXPECT_EQ(U32At(raw, at + 2 * 13), 4294967295u);
    const auto read = GhostRecordFileData::ReadUncompressed(raw);
    EXPECT_EQ(read.Frames[2].Time, 123.4567f);
    EXPECT_EQ(read.Frames[0].Time, 0.0f);
}

TEST(GhostRecordFileData, FramesBelowZeroGiveZeroDurationAndZeroTimes)
{
    GhostRecordFileData data = SampleRecord();
    // The greatest time here is -1, yet the duration is held at 0, and both times must then store
    // 0 instead of a fraction of it.
    data.Frames = {Frame(-2.0f, {1, 1, 1}), Frame(-1.0f, {1, 1, 1})};
    const auto raw = GhostRecordFileData::WriteUncompressed(data);
    const size_t at = FramesOffset(data);
    EXPECT_EQ(FloatAt(raw, at - 28), 0.0f);
    EXPECT_EQ(U32At(raw, at), 0u);
    EXPECT_EQ(U32At(raw, at + 13), 0u);
}

TEST(GhostRecordFileData, BoxExampleQuantisesWithTiesToEven)
{
    GhostRecordFileData data = SampleRecord();
    // The box runs from 0 to 10, 20 and 30. For (5, 5, 30), x is 0.5 * 65535 = 32767.5, a tie that
    // goes to the even 32768; y is 0.25 * 65535 = 16383.75, rounded to 16384; z is at its maximum,
    // 65535.
    data.Frames = {Frame(0.0f, {0, 0, 0}), Frame(1.0f, {10, 20, 30}), Frame(2.0f, {5, 5, 30})};
    const auto raw = GhostRecordFileData::WriteUncompressed(data);
    const size_t at = FramesOffset(data);
    // Box minimum and maximum as written.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FloatAt(raw, at - 24 + 4 * i), 0.0f);
    EXPECT_EQ(FloatAt(raw, at - 12), 10.0f);
    EXPECT_EQ(FloatAt(raw, at - 8), 20.0f);
    EXPECT_EQ(FloatAt(raw, at - 4), 30.0f);
    // Frame at the minimum, at the maximum, and (5, 5, 30).
    EXPECT_EQ(U16At(raw, at + 4), 0);
    EXPECT_EQ(U16At(raw, at + 13 + 4), 65535);
    EXPECT_EQ(U16At(raw, at + 13 + 6), 65535);
    EXPECT_EQ(U16At(raw, at + 13 + 8), 65535);
    EXPECT_EQ(U16At(raw, at + 26 + 4), 32768);
    EXPECT_EQ(U16At(raw, at + 26 + 6), 16384);
    EXPECT_EQ(U16At(raw, at + 26 + 8), 65535);
    // Times 0, 1/2, 1 of 2^32.
    EXPECT_EQ(U32At(raw, at), 0u);
    EXPECT_EQ(U32At(raw, at + 13), 2147483648u);
    EXPECT_EQ(U32At(raw, at + 26), 4294967295u);
}

TEST(GhostRecordFileData, AxisThatNeverMovesStoresZeroAndReadsTheMinimum)
{
    GhostRecordFileData data = SampleRecord();
    // y has a span of 0, so there is no fraction to compute; 0 is stored and the box minimum,
    // 7.25, is what reads back.
    data.Frames = {Frame(0.0f, {1, 7.25f, 3}), Frame(1.0f, {5, 7.25f, -3}), Frame(2.0f, {2, 7.25f, 0})};
    const auto raw = GhostRecordFileData::WriteUncompressed(data);
    const size_t at = FramesOffset(data);
    const auto read = GhostRecordFileData::ReadUncompressed(raw);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(U16At(raw, at + 13 * i + 6), 0);
        EXPECT_EQ(read.Frames[i].Position.y, 7.25f);
    }
}

TEST(GhostRecordFileData, AnglesRoundToWholeDegreesThenMapOntoABye)
{
    struct Case
    {
        float Degrees;
        uint8_t Stored;
    };
    // Rounding comes first, ties to even: 1.5 becomes 2, then 2 * 255 / 360 = 1.4 is cut to 1; 2.5
    // also becomes 2. 359.6 rounds to 360, which wraps to 0. -10 becomes 350, stored as 247. -400
    // stores 228, where 320 degrees would give 226: 228 matches -40, since -28.3 is cut to -28,
    // which is 228 in a byte.
    const Case cases[] = {{0.0f, 0},     {0.5f, 0},     {1.5f, 1},    {2.5f, 1},     {180.0f, 127},
                          {359.4f, 254}, {359.6f, 0},   {360.0f, 0},  {-10.0f, 247}, {-400.0f, 228},
                          {90.0f, 63},   {270.0f, 191}, {719.0f, 254}};
    for (const Case& c : cases)
    {
        GhostRecordFileData data = SampleRecord();
        // Each frame puts the angle on another axis; the axes' bytes lie 10, 11 and 12 into the
        // 13-byte frame.
        data.Frames = {Frame(0.0f, {}, {c.Degrees, 0, 0}), Frame(1.0f, {}, {0, c.Degrees, 0}),
                       Frame(2.0f, {}, {0, 0, c.Degrees})};
        const auto raw = GhostRecordFileData::WriteUncompressed(data);
        const size_t at = FramesOffset(data);
        EXPECT_EQ(raw[at + 10], c.Stored) << c.Degrees;
        EXPECT_EQ(raw[at + 13 + 11], c.Stored) << c.Degrees;
        EXPECT_EQ(raw[at + 26 + 12], c.Stored) << c.Degrees;
    }
    GhostRecordFileData data = SampleRecord();
    data.Frames = {Frame(0.0f, {}, {180.0f, 0.0f, 359.6f})};
    const auto read = GhostRecordFileData::ReadUncompressed(GhostRecordFileData::WriteUncompressed(data));
    // The half cut from 127.5 on writing is not regained, so 180 comes back as 179.294.
    EXPECT_FLOAT_EQ(read.Frames[0].RotationEuler.x, 127.0f / 255.0f * 360.0f);
    EXPECT_NEAR(read.Frames[0].RotationEuler.x, 179.294f, 1e-3);
    EXPECT_EQ(read.Frames[0].RotationEuler.z, 0.0f);
}

TEST(GhostRecordFileData, RefusesToFormatARecordWithoutFrames)
{
    GhostRecordFileData data = SampleRecord();
    data.Frames.clear();
    EXPECT_THROW(GhostRecordFileData::GetFormatedData(data), std::invalid_argument);
}

TEST(GhostRecordFileData, ParseOfEmptyInputGivesNone)
{
    EXPECT_FALSE(GhostRecordFileData::Parse({}).has_value());
    EXPECT_TRUE(GhostRecordFileData::Parse(GhostRecordFileData::GetFormatedData(SampleRecord())).has_value());
}

namespace
{
// Writes an old-version header by hand, as the game's earlier builds did.
std::vector<uint8_t> OldRecord(int version, int64_t numberData)
{
    std::vector<uint8_t> raw;
    BinaryWriter w(raw);
    w.WriteString("GhR" + std::to_string(version));
    w.WriteInt32(11);
    w.WriteString("old racer");
    // Version 3 stores the number as a signed 32-bit value, later versions as 64 bits; versions 1
    // and 2 leave it out, so numberData is ignored for them.
    if (version == 3)
        w.WriteInt32(static_cast<int32_t>(numberData));
    else if (version >= 4)
        w.WriteUInt64(static_cast<uint64_t>(numberData));
    w.WriteInt32(5); // CarId
    w.WriteInt32(21);
    w.WriteInt32(22);
    // Version 2 adds the third colour, the decal and its position; version 5 adds the roof item
    // and its position. The skin is in none of these versions.
    if (version >= 2)
    {
        w.WriteInt32(23);
        w.WriteInt32(24);
        w.WriteInt32(25);
    }
    if (version >= 5)
    {
        w.WriteInt32(26);
        w.WriteInt32(27);
    }
    w.WriteFloat(33.5f);
    w.WriteInt32(2);
    w.WriteFloat(4.0f);
    for (float v : {0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 30.0f})
        w.WriteFloat(v);
    // The first frame sits at time 0, the second at the full duration of 4; the second's y of
    // 32768 is just over half of the box's 20.
    for (int i = 0; i < 2; ++i)
    {
        w.WriteUInt32(i == 0 ? 0u : 0xFFFFFFFFu);
        w.WriteUInt16(i == 0 ? 0 : 65535);
        w.WriteUInt16(i == 0 ? 0 : 32768);
        w.WriteUInt16(65535);
        w.WriteUInt8(0);
        w.WriteUInt8(127);
        w.WriteUInt8(255);
    }
    return raw;
}
} // namespace

TEST(GhostRecordFileData, ReadsEveryOlderVersionWithMissingFieldsZero)
{
    struct Expected
    {
        int Version;
        uint64_t Number;
        int Tertiary, Decal, DecalPos, Roof, RoofPos;
    };
    const Expected cases[] = {
        {1, 0, 0, 0, 0, 0, 0},
        {2, 0, 23, 24, 25, 0, 0},
        {3, 0xFFFFFFFFFFFFFFFFull, 23, 24, 25, 0, 0},
        {4, 0x0702030405000000ull, 23, 24, 25, 0, 0},
        {5, 0x0702030405000000ull, 23, 24, 25, 26, 27},
    };
    for (const Expected& c : cases)
    {
        // With -1, version 3 shows the sign extension: its 32-bit value must widen to 64 set bits.
        const int64_t number = c.Version == 3 ? -1 : static_cast<int64_t>(0x0702030405000000ull);
        int version = 0;
        const auto read = GhostRecordFileData::ParseBinary(Zip(OldRecord(c.Version, number)), &version);
        SCOPED_TRACE(c.Version);
        EXPECT_EQ(version, c.Version);
        EXPECT_EQ(read.RacerId, 11);
        EXPECT_EQ(read.RacerName, "old racer");
        EXPECT_EQ(read.RacerNumberData, c.Number);
        EXPECT_EQ(read.CarId, 5);
        EXPECT_EQ(read.CarSkinID, 0);
        EXPECT_EQ(read.CarColorPrimaryId, 21);
        EXPECT_EQ(read.CarColorSecondaryId, 22);
        EXPECT_EQ(read.CarColorTertiaryId, c.Tertiary);
        EXPECT_EQ(read.CarDecalID, c.Decal);
        EXPECT_EQ(read.CarDecalPositionsVariantID, c.DecalPos);
        EXPECT_EQ(read.CarRoofDecorationID, c.Roof);
        EXPECT_EQ(read.CarRoofDecorationPositionsVariantID, c.RoofPos);
        EXPECT_EQ(read.RaceTime, 33.5f);
        ASSERT_EQ(read.Frames.size(), 2u);
        EXPECT_EQ(read.Frames[1].Time, 4.0f);
        EXPECT_EQ(read.Frames[1].Position.x, 10.0f);
        EXPECT_FLOAT_EQ(read.Frames[1].Position.y, 20.0f * (32768.0f / 65535.0f));
        EXPECT_EQ(read.Frames[1].Position.z, 30.0f);
        EXPECT_EQ(read.Frames[1].RotationEuler.z, 360.0f);
    }
}

TEST(GhostRecordFileData, ReadsVersionsAboveSixWithTheVersion6Layout)
{
    std::vector<uint8_t> raw = GhostRecordFileData::WriteUncompressed(SampleRecord());
    // Index 4 is the version digit, after the length byte and GhR. Nothing else changes, so the
    // rest must read as version 6 fields.
    raw[4] = '9';
    int version = 0;
    const auto read = GhostRecordFileData::ReadUncompressed(raw, &version);
    EXPECT_EQ(version, 9);
    EXPECT_EQ(read.CarRoofDecorationPositionsVariantID, 8);
}

TEST(GhostRecordFileData, NonPositiveFrameCountGivesNoFrames)
{
    for (int32_t count : {0, -1, std::numeric_limits<int32_t>::min()})
    {
        std::vector<uint8_t> raw = OldRecord(1, 0);
        // The count follows RaceTime; in this record it sits 4 + 28 bytes before the frames.
        const size_t at = raw.size() - 2 * 13 - 28 - 4;
        // Patches the count lowest byte first; the cast makes the shifts work on the bit pattern
        // of negative counts. The two frames stay in the stream and must not be read.
        for (int i = 0; i < 4; ++i)
            raw[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
        EXPECT_TRUE(GhostRecordFileData::ReadUncompressed(raw).Frames.empty()) << count;
    }
}

TEST(GhostRecordFileData, RefusesUnreadableRecordsWithAClearError)
{
    auto withSignature = [](const std::string& signature)
    {
        std::vector<uint8_t> raw;
        BinaryWriter(raw).WriteString(signature);
        std::vector<uint8_t> rest = OldRecord(1, 0);
        // Drops the old 5-byte signature, so the rest can follow a signature of any length.
        raw.insert(raw.end(), rest.begin() + 5, rest.end());
        return Zip(raw);
    };
    std::vector<uint8_t> hugeCount = OldRecord(1, 0);
    {
        const size_t at = hugeCount.size() - 2 * 13 - 28 - 4;
        // FF FF FF 7F is 2147483647 in little-endian. At 13 bytes a frame that is about 28 GB, so
        // the count has to be refused against the bytes that are left.
        for (int i = 0; i < 4; ++i)
            hugeCount[at + i] = i == 3 ? 0x7F : 0xFF;
    }
    std::vector<uint8_t> truncated = OldRecord(1, 0);
    truncated.resize(truncated.size() - 1);
    std::vector<uint8_t> headerOnly = OldRecord(1, 0);
    // Signature 5, id 4 and name 10 make 19 bytes, so the cut falls inside CarId, one byte in.
    headerOnly.resize(20);
    std::vector<uint8_t> corruptZip = GhostRecordFileData::GetFormatedData(SampleRecord());
    corruptZip[corruptZip.size() / 2] ^= 0x5A;
    std::vector<uint8_t> cutZip = GhostRecordFileData::GetFormatedData(SampleRecord());
    // The GZIP trailer is 8 bytes, checksum and size; cutting 6 leaves the compressed data whole
    // and the trailer incomplete.
    cutZip.resize(cutZip.size() - 6);
    const std::vector<uint8_t> notZip = {'G', 'h', 'R', '6'};

    struct Case
    {
        const char* Name;
        std::vector<uint8_t> Input;
        std::string Fragment;
    };
    const Case cases[] = {
        {"wrong signature", withSignature("GhX6"), "Invalid input format"},
        {"short signature", withSignature("Gh"), "Invalid input format"},
        {"signature without version", withSignature("GhR"), "version"},
        {"non-numeric version", withSignature("GhRx"), "version"},
        {"version zero", withSignature("GhR0"), "version"},
        {"empty stream", Zip({}), "Invalid input format"},
        {"frame count past the end", Zip(hugeCount), "Truncated ghost record: 2147483647 frames"},
        {"last frame cut", Zip(truncated), "Truncated ghost record"},
        {"header cut", Zip(headerOnly), "Truncated ghost record"},
        {"corrupt GZIP", corruptZip, "GZIP"},
        {"cut GZIP", cutZip, "GZIP"},
        {"not GZIP at all", notZip, "GZIP"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ReadError(c.Input).find(c.Fragment), std::string::npos)
            << c.Name << ": " << ReadError(c.Input);
}

TEST(GhostRecordFileData, RefusesARecordThatInflatesPastTheBound)
{
    std::vector<uint8_t> raw = GhostRecordFileData::WriteUncompressed(SampleRecord());
    // One byte past the limit. The added zeros compress to a small input, so the bound has to act
    // on the unpacked size.
    raw.resize(ZipUtil::MaxDecompressedBytes + 1, 0);
    EXPECT_NE(ReadError(Zip(raw)).find("GZIP"), std::string::npos);
}

TEST(GhostRecordFileData, InvalidUtf8NameReadsWithReplacementCharacters)
{
    std::vector<uint8_t> raw = OldRecord(1, 0);
    // "old racer" starts after the signature (5) and the id (4) and its length byte.
    raw[10] = 0xFF;
    raw[11] = 0xC3;
    const auto read = GhostRecordFileData::ReadUncompressed(raw);
    // 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte, which 'd' is not, so each
    // becomes one U+FFFD. The literal is split because \xBD followed directly by d would be read
    // as one longer hex escape.
    EXPECT_EQ(read.RacerName, "\xEF\xBF\xBD\xEF\xBF\xBD"
                              "d racer");
}
