#pragma once

#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/platform/Result.h"

#include <filesystem>

// A ghost record file as the server stores it and `montaro-tools ghost encode` writes it (the
// compressed transport form), read for the viewer.
class ReplayFile
{
public:
    // A ghost record is a few kilobytes; anything far larger is no record.
    static constexpr size_t MaxBytes = 16u * 1024u * 1024u;

    // Fails with a one-line reason for a missing, oversized, unreadable or empty record.
    static Runtime::Result<GhostRecordFileData> Read(const std::filesystem::path& path);
};
