/*
 * Converts a recorded run to and from its compressed binary form. Writing first scans the frames
 * for their duration and bounding box, stores both in the header, then quantizes each frame
 * against them and compresses the result. Reading reverses this: decompress, check the signature,
 * read the fields that the version has, then rebuild the frames from the stored duration and box.
 * Fields carry no tags, so the order of the calls is the format, and the writer and the reader's
 * version 6 path must change together.
 */
#include "game/ghosts/format/GhostRecordFileData.h"

#include "game/ghosts/format/BinaryReader.h"
#include "game/ghosts/format/BinaryWriter.h"
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/GhostQuantization.h"
#include "game/ghosts/format/ZipUtil.h"
#include "runtime/core/Log.h"
#include "runtime/platform/ParseWhole.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

using namespace GhostFormat;
using Runtime::Vector3;

namespace
{
// Start of the record's first string; the version digits follow directly, as in "GhR6".
constexpr std::string_view Signature = "GhR";

// The run's bounding box kept as centre and half-extent in single precision, grown point by point;
// the stored minimum and maximum are derived from it, so they match what the game always wrote.
struct FrameBox
{
    Vector3 Center;
    Vector3 Extents;

    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }

    void Encapsulate(const Vector3& point)
    {
        // Both corners are taken before either member changes, because each one depends on Center
        // and Extents together.
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        const Vector3 newMin{std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)};
        const Vector3 newMax{std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)};
        // Growing a box that holds only x = 0 by a point at x = 10 gives a half-extent of 5 and a
        // centre of 5, so Min is 0 and Max is 10.
        Extents = (newMax - newMin) * 0.5f;
        Center = newMin + Extents;
    }
};

// Splits "GhR6" into the prefix and the number 6. A wrong prefix means the input is not a ghost
// record at all, so it gets a different message from a bad version number.
int ParseVersion(std::string_view signature)
{
    if (signature.size() < Signature.size() || signature.substr(0, Signature.size()) != Signature)
        throw GhostFormatError("Invalid input format");
    const std::string_view digits = signature.substr(Signature.size());
    const std::optional<int> version = Runtime::ParseWhole<int>(digits);
    if (!version)
        throw GhostFormatError("Invalid ghost record version: \"" + std::string(digits) + "\"");
    if (*version < 1)
        throw GhostFormatError("Unsupported ghost record version: " + std::to_string(*version));
    return *version;
}
} // namespace

std::vector<uint8_t> GhostRecordFileData::GetFormatedData(const GhostRecordFileData& data)
{
    return GetFormatedDataBinary(data);
}

std::vector<uint8_t> GhostRecordFileData::GetFormatedDataBinary(const GhostRecordFileData& data)
{
    const std::vector<uint8_t> raw = WriteUncompressed(data);
    Runtime::Log::Info("binary: " + std::to_string(raw.size()));
    std::vector<uint8_t> zipped = ZipUtil::CompressBytes(raw);
    Runtime::Log::Info("binary zipped: " + std::to_string(zipped.size()));
    return zipped;
}

std::vector<uint8_t> GhostRecordFileData::WriteUncompressed(const GhostRecordFileData& data)
{
    // The box below starts from the first frame's position, so there has to be one.
    if (data.Frames.empty())
        throw std::invalid_argument("A ghost record needs at least one frame");

    std::vector<uint8_t> bytes;
    // The fixed fields, including the longest possible name prefix, take at most 94 bytes, so this
    // reservation covers the whole record and the buffer doesn't regrow.
    bytes.reserve(128 + data.RacerName.size() + data.Frames.size() * FrameBytes);
    BinaryWriter writer(bytes);
    writer.WriteString("GhR" + std::to_string(CurrentVersion));
    writer.WriteInt32(data.RacerId);
    writer.WriteString(data.RacerName);
    writer.WriteUInt64(data.RacerNumberData);
    writer.WriteInt32(data.CarId);
    writer.WriteInt32(data.CarSkinID);
    writer.WriteInt32(data.CarColorPrimaryId);
    writer.WriteInt32(data.CarColorSecondaryId);
    writer.WriteInt32(data.CarColorTertiaryId);
    writer.WriteInt32(data.CarDecalID);
    writer.WriteInt32(data.CarDecalPositionsVariantID);
    writer.WriteInt32(data.CarRoofDecorationID);
    writer.WriteInt32(data.CarRoofDecorationPositionsVariantID);
    writer.WriteFloat(data.RaceTime);
    writer.WriteInt32(static_cast<int32_t>(data.Frames.size()));

    // Starts as a point with no extent; starting from the origin instead would stretch the box to
    // include it and waste precision.
    FrameBox box{data.Frames.front().Position, Vector3{0.0f, 0.0f, 0.0f}};
    float duration = 0.0f;
    for (const GhostMovementFrame& frame : data.Frames)
    {
        box.Encapsulate(frame.Position);
        // Takes the largest time rather than the last one, so the frames need not be in time order
        // for the duration to cover them.
        if (frame.Time > duration)
            duration = frame.Time;
    }
    const Vector3 minimum = box.Min();
    const Vector3 maximum = box.Max();
    // Computed from the two corners that are stored, not from the box's extents, because the
    // reader can only derive the size this way. Both sides then scale by the same number.
    const Vector3 size = maximum - minimum;
    writer.WriteFloat(duration);
    writer.WriteFloat(minimum.x);
    writer.WriteFloat(minimum.y);
    writer.WriteFloat(minimum.z);
    writer.WriteFloat(maximum.x);
    writer.WriteFloat(maximum.y);
    writer.WriteFloat(maximum.z);

    for (const GhostMovementFrame& frame : data.Frames)
    {
        // Each pass writes 4 + 3×2 + 3×1 = 13 bytes, which must stay equal to FrameBytes because
        // the reader steps through the block by that constant.
        writer.WriteUInt32(QuantizeTime(frame.Time, duration));
        writer.WriteUInt16(QuantizeAxis(frame.Position.x, minimum.x, size.x));
        writer.WriteUInt16(QuantizeAxis(frame.Position.y, minimum.y, size.y));
        writer.WriteUInt16(QuantizeAxis(frame.Position.z, minimum.z, size.z));
        writer.WriteUInt8(QuantizeAngle(frame.RotationEuler.x));
        writer.WriteUInt8(QuantizeAngle(frame.RotationEuler.y));
        writer.WriteUInt8(QuantizeAngle(frame.RotationEuler.z));
    }
    return bytes;
}

std::optional<GhostRecordFileData> GhostRecordFileData::Parse(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return std::nullopt;
    return ParseBinary(bytes);
}

GhostRecordFileData GhostRecordFileData::ParseBinary(std::span<const uint8_t> bytes, int* versionRead)
{
    std::vector<uint8_t> raw;
    // Decompression failures are rethrown as GhostFormatError, so callers have a single exception
    // type to handle for unreadable data.
    try
    {
        raw = ZipUtil::DecompressBytes(bytes);
    }
    catch (const std::exception& error)
    {
        throw GhostFormatError(std::string("Corrupt GZIP data in ghost record: ") + error.what());
    }
    return ReadUncompressed(raw, versionRead);
}

// Reads any supported version into the current structure. Fields that a version lacks are skipped
// without consuming bytes and keep their zero defaults.
GhostRecordFileData GhostRecordFileData::ReadUncompressed(std::span<const uint8_t> bytes, int* versionRead)
{
    BinaryReader reader(bytes);
    std::string signature;
    // Input too short to hold a signature is reported as a wrong format, the same as a signature
    // that doesn't match.
    try
    {
        signature = reader.ReadString("signature");
    }
    catch (const GhostFormatError&)
    {
        throw GhostFormatError("Invalid input format");
    }
    const int version = ParseVersion(signature);

    GhostRecordFileData data;
    data.RacerId = reader.ReadInt32("RacerId");
    data.RacerName = reader.ReadString("RacerName");
    // Version 3 stored this number in 32 bits. It is sign-extended, so a stored -1 becomes 64 one
    // bits rather than 4294967295. Versions 1 and 2 have no such field.
    if (version == 3)
        data.RacerNumberData =
            static_cast<uint64_t>(static_cast<int64_t>(reader.ReadInt32("RacerNumberData")));
    else if (version >= 4)
        data.RacerNumberData = reader.ReadUInt64("RacerNumberData");
    data.CarId = reader.ReadInt32("CarId");
    // Newer fields were inserted between older ones, not appended, so each version check must stay
    // at its exact place; moving one shifts every later read.
    if (version >= 6)
        data.CarSkinID = reader.ReadInt32("CarSkinID");
    data.CarColorPrimaryId = reader.ReadInt32("CarColorPrimaryId");
    data.CarColorSecondaryId = reader.ReadInt32("CarColorSecondaryId");
    if (version >= 2)
    {
        data.CarColorTertiaryId = reader.ReadInt32("CarColorTertiaryId");
        data.CarDecalID = reader.ReadInt32("CarDecalID");
        data.CarDecalPositionsVariantID = reader.ReadInt32("CarDecalPositionsVariantID");
    }
    if (version >= 5)
    {
        data.CarRoofDecorationID = reader.ReadInt32("CarRoofDecorationID");
        data.CarRoofDecorationPositionsVariantID = reader.ReadInt32("CarRoofDecorationPositionsVariantID");
    }
    data.RaceTime = reader.ReadFloat("RaceTime");
    const int32_t count = reader.ReadInt32("frame count");
    const float duration = reader.ReadFloat("duration");
    Vector3 minimum;
    minimum.x = reader.ReadFloat("box minimum");
    minimum.y = reader.ReadFloat("box minimum");
    minimum.z = reader.ReadFloat("box minimum");
    Vector3 maximum;
    maximum.x = reader.ReadFloat("box maximum");
    maximum.y = reader.ReadFloat("box maximum");
    maximum.z = reader.ReadFloat("box maximum");
    const Vector3 size = maximum - minimum;

    // A zero or negative count leaves Frames empty, and it must be ruled out before the cast to
    // size_t, which would turn -1 into a huge number.
    if (count > 0)
    {
        // Checked before anything is allocated: the count comes from outside.
        const size_t needed = static_cast<size_t>(count) * FrameBytes;
        if (needed > reader.Remaining())
            throw GhostFormatError("Truncated ghost record: " + std::to_string(count) + " frames need " +
                                   std::to_string(needed) + " bytes, " + std::to_string(reader.Remaining()) +
                                   " left");
        data.Frames.resize(static_cast<size_t>(count));
        // Taking the whole block at once means a single bounds check covers the loop, so the raw
        // indexing below relies on each frame using only offsets 0 to 12.
        const std::span<const uint8_t> block = reader.ReadBlock(needed, "frames");
        for (size_t i = 0; i < data.Frames.size(); ++i)
        {
            const uint8_t* b = block.data() + i * FrameBytes;
            // Joins two little-endian bytes. In a frame the time is at offset 0, the position axes
            // at 4, 6 and 8, and the angles at 10, 11 and 12.
            const auto u16 = [b](size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
            const uint32_t time = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                  (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
            GhostMovementFrame& frame = data.Frames[i];
            frame.Time = DequantizeTime(time, duration);
            frame.Position.x = DequantizeAxis(u16(4), minimum.x, size.x);
            frame.Position.y = DequantizeAxis(u16(6), minimum.y, size.y);
            frame.Position.z = DequantizeAxis(u16(8), minimum.z, size.z);
            frame.RotationEuler.x = DequantizeAngle(b[10]);
            frame.RotationEuler.y = DequantizeAngle(b[11]);
            frame.RotationEuler.z = DequantizeAngle(b[12]);
        }
    }
    // Set only after everything has been read, so the caller's variable is unchanged if an
    // exception is thrown.
    if (versionRead != nullptr)
        *versionRead = version;
    return data;
}
