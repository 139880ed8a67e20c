// libFuzzer target for the ghost record reader: any bytes must be read or refused with
// GhostFormatError, never crash, hang or trip a sanitizer.
#include "fuzz/support/FuzzInput.h"
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/GhostRecordFileData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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
            // What was read must write back into a form that reads again.
            const GhostRecordFileData read = GhostRecordFileData::ReadUncompressed(rest);
            const std::vector<uint8_t> written = GhostRecordFileData::WriteUncompressed(read);
            (void)GhostRecordFileData::ReadUncompressed(written);
        }
        else
            (void)GhostRecordFileData::Parse(rest);
    }
    catch (const GhostFormatError&)
    {
    }
    return 0;
}
