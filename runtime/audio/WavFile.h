#pragma once

#include "runtime/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Runtime::WavFile
{

struct Decoded
{
    int SampleRate = 0;
    int Channels = 0;
    std::vector<float> Samples; // interleaved, -1 ... 1
};

// RIFF WAVE with PCM (8, 16, 24, 32 bit) or IEEE float (32 bit) data, one or two channels.
Result<Decoded> Decode(std::span<const uint8_t> bytes);
// 16-bit PCM, samples clamped to -1 ... 1.
std::vector<uint8_t> Encode(std::span<const float> interleaved, int sampleRate, int channels);
Result<void> Write(const std::filesystem::path& path, std::span<const float> interleaved, int sampleRate,
                   int channels);

} // namespace Runtime::WavFile
