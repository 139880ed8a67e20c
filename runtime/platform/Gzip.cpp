#include "runtime/platform/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Runtime
{
namespace
{
constexpr int GzipWindowBits = 15 + 16; // 32 KiB window, gzip framing only

// Deflate and inflate states cost a few hundred KiB to set up; ghosts are compressed and read
// often, so each thread keeps one of each and resets it between streams.
struct Deflater
{
    z_stream stream{};
    int level = std::numeric_limits<int>::min();
    bool ready = false;

    ~Deflater()
    {
        if (ready)
            deflateEnd(&stream);
    }

    bool Prepare(int wanted)
    {
        if (ready && level == wanted)
            return deflateReset(&stream) == Z_OK;
        if (ready)
        {
            deflateEnd(&stream);
            ready = false;
        }
        stream = z_stream{};
        if (deflateInit2(&stream, wanted, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        ready = true;
        level = wanted;
        return true;
    }
};

struct Inflater
{
    z_stream stream{};
    bool ready = false;

    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }

    bool Prepare()
    {
        if (ready)
            return inflateReset(&stream) == Z_OK;
        stream = z_stream{};
        if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
            return false;
        ready = true;
        return true;
    }
};

thread_local Deflater t_deflater;
thread_local Inflater t_inflater;

std::string ZlibMessage(const z_stream& s, int code)
{
    if (s.msg != nullptr)
        return s.msg;
    return "zlib error " + std::to_string(code);
}
} // namespace

Bytes Gzip::Compress(ByteSpan input, int level)
{
    if (input.size() > MaxCompressInput)
        throw std::length_error("gzip input larger than " + std::to_string(MaxCompressInput) + " bytes");
    level = std::clamp(level, -1, 9);
    Deflater& d = t_deflater;
    if (!d.Prepare(level))
        throw std::bad_alloc();
    z_stream& s = d.stream;

    Bytes out;
    out.resize(deflateBound(&s, static_cast<uLong>(input.size())));
    s.next_in = const_cast<Bytef*>(input.data());
    s.avail_in = static_cast<uInt>(input.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    // deflateBound covers the whole stream, so one call finishes it.
    int rc = deflate(&s, Z_FINISH);
    if (rc != Z_STREAM_END)
    {
        d.ready = false;
        deflateEnd(&s);
        throw std::runtime_error("gzip compression failed: " + std::to_string(rc));
    }
    out.resize(s.total_out);
    return out;
}

Result<Bytes> Gzip::Decompress(ByteSpan input, size_t maxOutput)
{
    if (input.empty())
        return Result<Bytes>::Fail("gzip data is empty");
    if (input.size() > std::numeric_limits<uInt>::max())
        return Result<Bytes>::Fail("gzip data is too large");

    Inflater& inf = t_inflater;
    if (!inf.Prepare())
        return Result<Bytes>::Fail("cannot set up gzip decompression");
    z_stream& s = inf.stream;

    // One byte past the limit tells "exactly at the limit" from "over it".
    const size_t cap = maxOutput == std::numeric_limits<size_t>::max() ? maxOutput : maxOutput + 1;
    Bytes out;
    out.resize(std::min<size_t>(std::max<size_t>(input.size() * 4, 4096), cap));
    size_t produced = 0;
    s.next_in = const_cast<Bytef*>(input.data());
    s.avail_in = static_cast<uInt>(input.size());

    for (;;)
    {
        if (produced == out.size())
        {
            if (out.size() > maxOutput)
                return Result<Bytes>::Fail("gzip data expands past the limit of " +
                                           std::to_string(maxOutput) + " bytes");
            out.resize(std::min(std::max<size_t>(out.size() * 2, 4096), cap));
        }
        size_t room = std::min<size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
        s.next_out = out.data() + produced;
        s.avail_out = static_cast<uInt>(room);
        int rc = inflate(&s, Z_NO_FLUSH);
        produced += room - s.avail_out;

        if (rc == Z_STREAM_END)
        {
            if (s.avail_in == 0)
                break;
            // Some writers pad with zero bytes; gzip itself ignores them too.
            if (std::all_of(s.next_in, s.next_in + s.avail_in, [](Bytef b) { return b == 0; }))
                break;
            // Another member follows (gzip writes one per concatenated file).
            if (inflateReset(&s) != Z_OK)
                return Result<Bytes>::Fail("cannot reset gzip decompression");
            continue;
        }
        if (rc == Z_OK)
            continue;
        if (rc == Z_BUF_ERROR && s.avail_out == 0)
            continue; // output full; grow and go on
        if (rc == Z_BUF_ERROR)
            return Result<Bytes>::Fail("gzip data is truncated");
        std::string message = ZlibMessage(s, rc);
        // A damaged state must not leak into the next stream of this thread.
        inf.ready = false;
        inflateEnd(&s);
        return Result<Bytes>::Fail("gzip data is corrupt: " + message);
    }
    if (produced > maxOutput)
        return Result<Bytes>::Fail("gzip data expands past the limit of " + std::to_string(maxOutput) +
                                   " bytes");
    out.resize(produced);
    return Result<Bytes>::Ok(std::move(out));
}

} // namespace Runtime
