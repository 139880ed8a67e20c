/*
 * Tests a compressed ghost against the uploader's id and claimed time, and rewrites its racer name
 * when that breaks the name rules. Check goes from cheap size tests to inflating and then to
 * comparing fields, and returns the first reason for refusal. The record it hands out on success
 * is what WithCleanRacerName needs, so the ghost is not parsed a second time.
 */
#include "server/service/GhostUploadCheck.h"

#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/ghosts/format/ZipUtil.h"
#include "runtime/platform/DisplayName.h"
#include "server/service/UserEndpoints.h"

#include <cmath>

namespace Montaro::Server::GhostUploadCheck
{
std::string Check(std::span<const uint8_t> ghostData, uint64_t userId, uint64_t raceTimeMs,
                  GhostRecordFileData* parsed)
{
    if (ghostData.empty())
        return "the ghost data is missing";
    if (ghostData.size() > MaxCompressedBytes)
        return "the ghost data is too large";
    GhostRecordFileData record;
    // Malformed bytes are ordinary input here, so an exception from inflating or parsing becomes a
    // refusal text instead of leaving the function.
    try
    {
        const auto raw = ZipUtil::DecompressBytes(ghostData, MaxUncompressedBytes);
        record = GhostRecordFileData::ReadUncompressed(raw);
    }
    catch (const std::exception&)
    {
        return "the ghost data is not a ghost record";
    }
    if (record.Frames.empty())
        return "the ghost record has no frames";
    // Both sides are cut to 32 bits before comparing: user 4294967301 matches a record whose
    // RacerId is 5.
    if (static_cast<uint32_t>(record.RacerId) != static_cast<uint32_t>(userId))
        return "the ghost record belongs to another racer";
    const double recordMs = static_cast<double>(record.RaceTime) * 1000.0;
    // A NaN compares false with everything, so without the isfinite test it would pass the
    // tolerance. With a claim of 83457 ms, a record of 83.456 s is 1 ms off and passes, while
    // 83.460 s is refused.
    if (!std::isfinite(recordMs) ||
        std::fabs(recordMs - static_cast<double>(raceTimeMs)) > RaceTimeToleranceMs)
        return "the ghost record's race time does not match RaceTime";
    // Written only after every test has passed; on a refusal the caller's record is left
    // untouched.
    if (parsed)
        *parsed = std::move(record);
    return {};
}

std::vector<uint8_t> WithCleanRacerName(std::span<const uint8_t> ghostData, GhostRecordFileData record,
                                        const std::string& storedName)
{
    const auto clean = Runtime::DisplayName::Clean(record.RacerName, UserEndpoints::MaxNameCodePoints);
    // A name that is already clean keeps the uploaded bytes exactly as they came.
    if (clean && *clean == record.RacerName)
        return {ghostData.begin(), ghostData.end()};
    record.RacerName = clean ? *clean : storedName;
    return ZipUtil::CompressBytes(GhostRecordFileData::WriteUncompressed(record));
}
} // namespace Montaro::Server::GhostUploadCheck
