// libFuzzer target for the ghost record reader: any bytes must be read or refused with
// GhostFormatError, never crash, hang or trip a sanitizer. Built by build.sh, outside the main build.
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        Runtime::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::span<const uint8_t> bytes(data, size);
    // The first byte picks the layer: the transport form (GZIP) or the raw layout behind it.
    try
    {
        if (size > 0 && (data[0] & 1) != 0)
            GhostRecordFileData::ReadUncompressed(bytes.subspan(1));
        else
            GhostRecordFileData::Parse(bytes);
    }
    catch (const GhostFormatError&)
    {
    }
    return 0;
}
