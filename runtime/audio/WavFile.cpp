/*
 * Converts between WAVE bytes and interleaved float samples. Decode walks the chunks to find the
 * format and the data, checks that the combination is supported, and only then converts the
 * samples. Encode builds a complete 16-bit file in memory, and Write puts that on disk. Decode and
 * Write report failure through their Result.
 */
#include "runtime/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace Runtime::WavFile
{
namespace
{
// Assembles little-endian bytes one at a time, so neither host byte order nor alignment matters.
// The caller makes sure the bytes exist.
uint32_t U32(std::span<const uint8_t> b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(std::span<const uint8_t> b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}
} // namespace

Result<Decoded> Decode(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Result<Decoded>::Fail("not a RIFF WAVE file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::span<const uint8_t> data;
    bool haveFormat = false, haveData = false;
    // Each chunk has an 8-byte header; fewer bytes than that at the end are ignored.
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // Compared with the bytes left, since adding a huge size to body could wrap where size_t
        // is 32 bits.
        if (size > bytes.size() - body)
            return Result<Decoded>::Fail("a chunk runs past the end of the file");
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16)
        {
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            bits = U16(bytes, body + 14);
            if (format == 0xFFFE && size >= 26) // extensible: the sub-format's first two bytes
                format = U16(bytes, body + 24);
            haveFormat = true;
        }
        else if (std::memcmp(bytes.data() + at, "data", 4) == 0)
        {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: body 20 with
        // size 5 leads to 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return Result<Decoded>::Fail("no format or no data chunk");
    if (channels < 1 || channels > 2)
        return Result<Decoded>::Fail("only mono and stereo are supported, not " + std::to_string(channels) +
                                     " channels");
    if (rate < 8000 || rate > 192000)
        return Result<Decoded>::Fail("unsupported sample rate " + std::to_string(rate));
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieee = format == 3 && bits == 32;
    if (!pcm && !ieee)
        return Result<Decoded>::Fail("unsupported sample format " + std::to_string(format) + "/" +
                                     std::to_string(bits) + " bit");
    const size_t width = bits / 8;
    // The divisions drop a partial sample, then a partial frame: 11 bytes of 16-bit stereo give 5
    // samples, of which 4 are kept.
    const size_t count = data.size() / width / channels * channels;
    Decoded out{int(rate), int(channels), std::vector<float>(count)};
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t* p = data.data() + i * width;
        float v = 0.0f;
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -1; the wider ones are
        // signed. The 24-bit case fills the top three bytes of an int32 so that its sign bit lands
        // in place, then scales like 32-bit.
        if (ieee)
            std::memcpy(&v, p, 4);
        else if (bits == 8)
            v = (int(p[0]) - 128) / 128.0f;
        else if (bits == 16)
            v = int16_t(p[0] | p[1] << 8) / 32768.0f;
        else if (bits == 24)
            v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) / 2147483648.0f;
        else
            v = int32_t(U32(data, i * width)) / 2147483648.0f;
        // Float data can carry NaN or infinity, which become silence here.
        out.Samples[i] = std::isfinite(v) ? v : 0.0f;
    }
    return Result<Decoded>::Ok(std::move(out));
}

std::vector<uint8_t> Encode(std::span<const float> interleaved, int sampleRate, int channels)
{
    const uint32_t dataSize = uint32_t(interleaved.size() * 2);
    // Sized once for header and samples. The two helpers below advance the position without a
    // bounds check, so the header fields must add up to exactly 44 bytes.
    std::vector<uint8_t> out(44 + size_t(dataSize));
    size_t at = 0;
    const auto tag = [&](const char* four)
    {
        std::memcpy(out.data() + at, four, 4);
        at += 4;
    };
    const auto put = [&](uint32_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out[at++] = uint8_t(v >> (8 * i));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(uint32_t(channels), 2);
    put(uint32_t(sampleRate), 4);
    // Bytes per second, then bytes per frame: 192000 and 4 for 48 kHz stereo.
    put(uint32_t(sampleRate * channels * 2), 4);
    put(uint32_t(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    // Clamping comes before scaling so that loud samples saturate instead of wrapping: 1.5 gives
    // 32767, and -1 gives -32767.
    for (float v : interleaved)
        put(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))), 2);
    return out;
}

Result<void> Write(const std::filesystem::path& path, std::span<const float> interleaved, int sampleRate,
                   int channels)
{
    const std::vector<uint8_t> bytes = Encode(interleaved, sampleRate, channels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return Result<void>::Fail("cannot open " + path.string() + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Buffered bytes may fail to reach the disk only now; left to the destructor, that error would
    // go unreported.
    if (!file.flush())
        return Result<void>::Fail("cannot write " + path.string());
    return Result<void>::Ok();
}

} // namespace Runtime::WavFile
