// libFuzzer target for the ghost record reader: any bytes must be read or refused with
// GhostFormatError, never crash, hang or trip a sanitizer.
#include "fuzz/support/FuzzInput.h"
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/GhostRecordFileData.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::QuietLog();
    if (size == 0)
        return 0;
    // The first byte picks the layer: the transport form (GZIP) or the raw layout behind it. Both
    // get the bytes after it, so a GZIP header can start the stream the transport reader sees.
    const std::span<const uint8_t> rest = std::span<const uint8_t>(data, size).subspan(1);
    try
    {
        if ((data[0] & 1) != 0)
        {
            // What was read must write back into a form that reads again. A record may read with
            // no frames (a count of 0 or less), but only one with frames can be written.
            const GhostRecordFileData read = GhostRecordFileData::ReadUncompressed(rest);
            if (!read.Frames.empty())
                (void)GhostRecordFileData::ReadUncompressed(GhostRecordFileData::WriteUncompressed(read));
        }
        else
            (void)GhostRecordFileData::Parse(rest);
    }
    catch (const GhostFormatError&)
    {
    }
    return 0;
}
