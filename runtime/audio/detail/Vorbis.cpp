/*
 * Wraps stb_vorbis for Vorbis data held in memory. The probe and the whole-file decode each open a
 * temporary decoder on the heap and close it before returning. VorbisStream instead keeps one
 * decoder open inside its own fixed buffer and hands out stereo blocks on request.
 */
#include "runtime/audio/detail/Vorbis.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace Runtime::detail
{

bool VorbisProbe(std::span<const uint8_t> bytes, VorbisInfo& info)
{
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!v)
        return false;
    const stb_vorbis_info i = stb_vorbis_get_info(v);
    // This is the file's own channel count; VorbisDecodeAll reports the count it outputs, at most
    // 2.
    info = {int(i.sample_rate), i.channels, int64_t(stb_vorbis_stream_length_in_samples(v))};
    stb_vorbis_close(v);
    return info.Channels >= 1 && info.SampleRate > 0;
}

bool VorbisDecodeAll(std::span<const uint8_t> bytes, VorbisInfo& info, std::vector<float>& interleaved)
{
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!v)
        return false;
    const stb_vorbis_info i = stb_vorbis_get_info(v);
    const int channels = i.channels >= 2 ? 2 : 1;
    info = {int(i.sample_rate), channels, 0};
    interleaved.clear();
    float chunk[4096 * 2];
    for (;;)
    {
        // The last argument counts floats but the result counts frames: a full stereo chunk is
        // 8192 floats and returns 4096.
        const int n = stb_vorbis_get_samples_float_interleaved(v, channels, chunk, 4096 * channels);
        if (n <= 0)
            break;
        interleaved.insert(interleaved.end(), chunk, chunk + n * channels);
        info.Frames += n;
    }
    stb_vorbis_close(v);
    return info.Frames > 0;
}

VorbisStream::VorbisStream() : _work(WorkBytes) {}

VorbisStream::~VorbisStream()
{
    Close();
}

bool VorbisStream::Open(std::span<const uint8_t> bytes)
{
    // Old and new decoder would share the work buffer, so the old one closes first. The new one
    // reads from the given bytes as it decodes and keeps no copy, so they must stay in place until
    // Close.
    Close();
    stb_vorbis_alloc alloc{_work.data(), int(_work.size())};
    int error = 0;
    _handle = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, &alloc);
    _mono = _handle && stb_vorbis_get_info(static_cast<stb_vorbis*>(_handle)).channels == 1;
    return _handle != nullptr;
}

void VorbisStream::Close()
{
    if (_handle)
        stb_vorbis_close(static_cast<stb_vorbis*>(_handle)); // frees nothing: the memory is ours
    // Cleared so that a second Close, or a Read after it, does nothing.
    _handle = nullptr;
}

int VorbisStream::Read(float* stereo, int frames)
{
    if (!_handle)
        return 0;
    const int got =
        stb_vorbis_get_samples_float_interleaved(static_cast<stb_vorbis*>(_handle), 2, stereo, frames * 2);
    // The decoder leaves a channel the stream lacks silent; a mono track belongs in both.
    if (_mono)
        for (int i = 0; i < got; ++i)
            stereo[i * 2 + 1] = stereo[i * 2];
    return got;
}

// Keeps the same decoder and work buffer, so starting over needs no new Open.
void VorbisStream::Rewind()
{
    if (_handle)
        stb_vorbis_seek_start(static_cast<stb_vorbis*>(_handle));
}

} // namespace Runtime::detail
