#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Runtime::detail
{

struct VorbisInfo
{
    int SampleRate = 0;
    int Channels = 0;
    int64_t Frames = 0;
};

// Whole-file decoding, on the game thread when a clip loads.
bool VorbisProbe(std::span<const uint8_t> bytes, VorbisInfo& info);
bool VorbisDecodeAll(std::span<const uint8_t> bytes, VorbisInfo& info, std::vector<float>& interleaved);

// A decoder working only inside the memory it was given: opening and decoding never touch the
// heap, so the audio thread can stream with it.
class VorbisStream
{
public:
    static constexpr size_t WorkBytes = 512 * 1024;

    VorbisStream();
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool Open(std::span<const uint8_t> bytes);
    void Close();
    bool IsOpen() const { return _handle != nullptr; }
    // Up to `frames` stereo frames (mono duplicated); 0 at the end of the stream.
    int Read(float* stereo, int frames);
    void Rewind();

private:
    void* _handle = nullptr;
    bool _mono = false;
    std::vector<char> _work;
};

} // namespace Runtime::detail
