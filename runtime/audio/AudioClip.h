#pragma once

#include "runtime/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Runtime
{

// A sound, decoded once into memory (interleaved float frames, mono or stereo), or, for long Ogg
// Vorbis music, kept compressed and decoded by the mixer as it plays. Immutable once made; the mixer
// keeps every clip it was asked to play alive until it ends, so the audio thread never frees one.
class AudioClip
{
public:
    // Ogg files longer than this stay compressed and are streamed.
    static constexpr double StreamAboveSeconds = 20.0;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> interleaved);
    // WAV (PCM 8/16/24/32-bit or float, mono or stereo) or Ogg Vorbis, by the file's first bytes.
    static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& path);
    static Result<std::shared_ptr<AudioClip>> FromBytes(std::string name, std::vector<uint8_t> bytes);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int64_t Frames() const { return _frames; }
    double Length() const { return static_cast<double>(_frames) / _sampleRate; }
    bool IsStreamed() const { return !_encoded.empty(); }

    // Decoded frames (empty for a streamed clip).
    const std::vector<float>& Samples() const { return _samples; }
    // The compressed Ogg bytes of a streamed clip.
    const std::vector<uint8_t>& Encoded() const { return _encoded; }

private:
    AudioClip() = default;

    std::string _name;
    int _sampleRate = 48000;
    int _channels = 1;
    int64_t _frames = 0;
    std::vector<float> _samples;
    std::vector<uint8_t> _encoded;
};

} // namespace Runtime
