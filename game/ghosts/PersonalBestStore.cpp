/*
 * Keeps one file per race, variant and tournament. Load reads and checks a file, and IsImprovement
 * relies on it to compare times. Offer chains that comparison, the encoding and Write for callers
 * content to do it all on one thread.
 */
#include "game/ghosts/PersonalBestStore.h"

#include "runtime/core/Log.h"
#include "runtime/platform/Files.h"

#include <cmath>
#include <exception>
#include <string>
#include <system_error>

namespace
{
// A ghost record of a long race is tens of kilobytes; anything far larger is not one of ours.
constexpr size_t MaxFileBytes = 4u * 1024u * 1024u;
} // namespace

std::filesystem::path PersonalBestStore::Folder(const std::filesystem::path& dataPath)
{
    return dataPath / "personal-best";
}

std::filesystem::path PersonalBestStore::PathOf(const Key& key) const
{
    // Race 12, variant 3, tournament 0 gives race-12-variant-3-tournament-0.ghost. Changing this
    // pattern would orphan the files already stored.
    return _folder / ("race-" + std::to_string(key.RaceId) + "-variant-" + std::to_string(key.TrackVariant) +
                      "-tournament-" + std::to_string(key.TournamentId) + ".ghost");
}

bool PersonalBestStore::IsValidTime(float raceTime)
{
    return std::isfinite(raceTime) && raceTime > 0.0f;
}

std::optional<GhostRecordFileData> PersonalBestStore::Load(const Key& key) const
{
    const std::filesystem::path path = PathOf(key);
    std::error_code error;
    // The error_code form does not throw; if the check itself fails, the run counts as not stored.
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    std::string reason;
    Runtime::Result<Runtime::Bytes> bytes = Runtime::Files::ReadAll(path, MaxFileBytes);
    if (!bytes)
        reason = bytes.Error();
    else
    {
        try
        {
            std::optional<GhostRecordFileData> record = GhostRecordFileData::Parse(bytes.Value());
            // A file that parses can still be useless: without a valid time and at least one frame
            // it is treated as damaged too.
            if (record && IsValidTime(record->RaceTime) && !record->Frames.empty())
                return record;
            reason = record ? "no finished run in it" : "empty file";
        }
        catch (const std::exception& failure)
        {
            reason = failure.what();
        }
    }
    std::filesystem::path aside = path;
    aside += ".damaged";
    // Renaming frees the original name, so the next load finds no file instead of reporting the
    // same damage again. The call also resets error, which the message below reads.
    std::filesystem::rename(path, aside, error);
    Runtime::Log::Warning("Personal best " + path.filename().string() + " is damaged (" + reason + "); " +
                          (error ? "could not move it aside: " + error.message()
                                 : "moved aside to " + aside.filename().string()));
    return std::nullopt;
}

bool PersonalBestStore::IsImprovement(const Key& key, const GhostRecordFileData& record) const
{
    // Checked before the disk is touched; an unfinished run is turned down even when nothing is
    // stored.
    if (!IsValidTime(record.RaceTime) || record.Frames.empty())
        return false;
    // Load can move a damaged file aside here, after which any valid run counts as an improvement.
    // An equal time does not: 61.5 against 61.5 keeps the stored run.
    const std::optional<GhostRecordFileData> stored = Load(key);
    return !stored || record.RaceTime < stored->RaceTime;
}

Runtime::Result<void> PersonalBestStore::Write(const Key& key, Runtime::ByteSpan bytes) const
{
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // A folder that already exists is not an error, so this reports real failures only.
    if (error)
        return Runtime::Result<void>::Fail("cannot create " + _folder.string() + ": " + error.message());
    return Runtime::Files::WriteAtomic(PathOf(key), bytes);
}

Runtime::Result<bool> PersonalBestStore::Offer(const Key& key, const GhostRecordFileData& record) const
{
    if (!IsImprovement(key, record))
        return Runtime::Result<bool>::Ok(false);
    const std::vector<uint8_t> bytes = GhostRecordFileData::GetFormatedData(record);
    if (Runtime::Result<void> written = Write(key, bytes); !written)
        return Runtime::Result<bool>::Fail(written.Error());
    return Runtime::Result<bool>::Ok(true);
}
