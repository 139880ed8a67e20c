/*
 * Builds clips from raw samples, file bytes or a path. Load reads the whole file and hands it to
 * FromBytes, which picks the decoder by content and passes decoded audio to FromSamples. Long Ogg
 * Vorbis bypasses that step and keeps its compressed bytes instead.
 */
#include "runtime/audio/AudioClip.h"

#include "runtime/audio/WavFile.h"
#include "runtime/audio/detail/Vorbis.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace Runtime
{

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> interleaved)
{
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_sampleRate = sampleRate > 0 ? sampleRate : 48000;
    clip->_channels = channels == 2 ? 2 : 1;
    // The division drops an incomplete last frame: 7 stereo samples give 3 frames, and the resize
    // trims the data to 6, so the frame count and the samples agree.
    clip->_frames = int64_t(interleaved.size()) / clip->_channels;
    interleaved.resize(size_t(clip->_frames * clip->_channels));
    clip->_samples = std::move(interleaved);
    return clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes)
{
    using R = Result<std::shared_ptr<AudioClip>>;
    // The size is checked before the compare reads four bytes; whatever lacks the Ogg signature is
    // tried as WAV.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    {
        detail::VorbisInfo info;
        if (!detail::VorbisProbe(bytes, info))
            return R::Fail(name + ": not a readable Ogg Vorbis stream");
        // Length comes from the probe, before any full decode: 25 seconds is streamed, 20 or less
        // is decoded now.
        if (double(info.Frames) / info.SampleRate > StreamAboveSeconds)
        {
            std::shared_ptr<AudioClip> clip(new AudioClip());
            clip->_name = std::move(name);
            clip->_sampleRate = info.SampleRate;
            clip->_channels = 2; // the stream decoder always yields stereo
            clip->_frames = info.Frames;
            clip->_encoded = std::move(bytes);
            return R::Ok(std::move(clip));
        }
        std::vector<float> samples;
        if (!detail::VorbisDecodeAll(bytes, info, samples))
            return R::Fail(name + ": the Ogg Vorbis stream does not decode");
        return R::Ok(FromSamples(std::move(name), info.SampleRate, info.Channels, std::move(samples)));
    }
    Result<WavFile::Decoded> wav = WavFile::Decode(bytes);
    if (!wav)
        return R::Fail(name + ": " + wav.Error());
    return R::Ok(FromSamples(std::move(name), wav->SampleRate, wav->Channels, std::move(wav->Samples)));
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Result<std::shared_ptr<AudioClip>>::Fail("cannot open " + path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromBytes(path.filename().string(), std::move(bytes));
}

} // namespace Runtime
