#pragma once

#include "runtime/platform/Bytes.h"
#include "runtime/platform/Result.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace Runtime
{

class Files
{
public:
    static constexpr size_t DefaultMaxRead = 256u * 1024u * 1024u;

    // The whole file; a file larger than maxBytes is an error, not a cut.
    static Result<Bytes> ReadAll(const std::filesystem::path& path, size_t maxBytes = DefaultMaxRead);
    static Result<std::string> ReadAllText(const std::filesystem::path& path,
                                           size_t maxBytes = DefaultMaxRead);

    // Replaces the file as one step: a temporary file in the same folder, flushed to disk, renamed
    // over the target, then the folder flushed. A reader (or a crash) sees the old content or the
    // new, never a mix. The folder must exist.
    static Result<void> WriteAtomic(const std::filesystem::path& path, ByteSpan content, mode_t mode = 0644);
    static Result<void> WriteAtomic(const std::filesystem::path& path, std::string_view content,
                                    mode_t mode = 0644)
    {
        return WriteAtomic(path, AsBytes(content), mode);
    }

    // The prefix WriteAtomic gives its temporary files (followed by a unique suffix).
    static std::string TemporaryPrefix(const std::filesystem::path& path);
};

} // namespace Runtime
