/*
 * Loads a record file within the size limit and parses it, returning read errors, format errors
 * and records without content as failed results.
 */
#include "game/replay/ReplayFile.h"

#include "game/ghosts/format/GhostFormatError.h"
#include "runtime/platform/Files.h"

Runtime::Result<GhostRecordFileData> ReplayFile::Read(const std::filesystem::path& path)
{
    using R = Runtime::Result<GhostRecordFileData>;
    Runtime::Result<Runtime::Bytes> bytes = Runtime::Files::ReadAll(path, MaxBytes);
    if (!bytes)
        return R::Fail(bytes.Error());
    try
    {
        std::optional<GhostRecordFileData> record = GhostRecordFileData::Parse(bytes.Value());
        if (!record)
            return R::Fail(path.string() + " is empty");
        // A record can parse well and still hold no frames, which would leave the viewer nothing
        // to move.
        if (record->Frames.empty())
            return R::Fail(path.string() + " holds a run without frames");
        return R::Ok(std::move(*record));
    }
    catch (const GhostFormatError& error)
    {
        return R::Fail(path.string() + ": " + error.what());
    }
}
