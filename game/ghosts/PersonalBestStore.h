#pragma once

#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/platform/Bytes.h"
#include "runtime/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// The player's best run of each race, track variant and tournament, kept on the device as one ghost
// record file each (the same bytes an upload carries), under Folder(dataPath).
class PersonalBestStore
{
public:
    struct Key
    {
        uint32_t RaceId = 0;
        uint32_t TrackVariant = 0;
        uint32_t TournamentId = 0;
        bool operator==(const Key&) const = default;
    };

    // The store's folder under a data folder.
    static std::filesystem::path Folder(const std::filesystem::path& dataPath);

    explicit PersonalBestStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::filesystem::path PathOf(const Key& key) const;

    // The stored run, or none. A file that cannot be read as a ghost record is moved aside to
    // "<name>.damaged" and reported in the log: a bad file costs the personal best, never the race.
    std::optional<GhostRecordFileData> Load(const Key& key) const;

    // Keeps record when it is strictly faster than the stored run (or none is stored) and is a
    // finished run with frames. Ok(true) when written, Ok(false) when kept as it was.
    Runtime::Result<bool> Offer(const Key& key, const GhostRecordFileData& record) const;

    // The two halves of Offer, for a caller that writes on another thread: whether record would
    // replace the stored run, and the write of its encoded bytes (files only, no log: safe off the
    // main thread).
    bool IsImprovement(const Key& key, const GhostRecordFileData& record) const;
    Runtime::Result<void> Write(const Key& key, Runtime::ByteSpan bytes) const;

    // A race time that can be a personal best: finite and above zero.
    static bool IsValidTime(float raceTime);

private:
    std::filesystem::path _folder;
};
