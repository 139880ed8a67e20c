/*
 * Checks the way of a sound from file bytes to rendered samples. WAV data is encoded, decoded and
 * damaged on purpose; clips are then made from bytes and played through a mixer. Long music must
 * stream and loop without a seam, while a short sound is decoded whole. Streams share a small
 * number of decoders, so the tests also follow how one is taken and given back.
 */
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/WavFile.h"
#include "tests/runtime/audio/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// A file that cannot be opened gives an empty vector, which the caller has to check for.
std::vector<uint8_t> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

TEST(WavFile, EncodesAndDecodesSixteenBitStereo)
{
    // Six interleaved values make three stereo frames, and they include both ends of the range.
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    const std::vector<uint8_t> bytes = Runtime::WavFile::Encode(samples, 48000, 2);
    auto decoded = Runtime::WavFile::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded->SampleRate, 48000);
    EXPECT_EQ(decoded->Channels, 2);
    ASSERT_EQ(decoded->Samples.size(), samples.size());
    // The tolerance is one step of a 16-bit sample, the most that rounding may cost.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(decoded->Samples[i], samples[i], 1.0 / 32767.0);
}

TEST(WavFile, RefusesDamagedOrUnsupportedFiles)
{
    std::vector<uint8_t> good = Runtime::WavFile::Encode(std::vector<float>(100, 0.1f), 48000, 1);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 60); // data chunk runs past the end
    std::vector<uint8_t> sixChannels = good;
    // In a WAV header the channel count starts at byte 22 and the form type at byte 8, so each
    // copy is wrong in just one respect.
    sixChannels[22] = 6;
    std::vector<uint8_t> notWave = good;
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    for (const auto& bytes : {truncated, sixChannels, notWave, std::vector<uint8_t>{}})
        EXPECT_FALSE(Runtime::WavFile::Decode(bytes));
    // A decoding error has to come through as a failed clip, not as an empty one.
    EXPECT_FALSE(Runtime::AudioClip::FromBytes("bad", truncated));
}

TEST(AudioClip, LongOggMusicStreamsAsItDecodesWholeAndLoopsOnWithoutAGap)
{
    const std::vector<uint8_t> bytes = ReadFile("content/music/MenuTheme.ogg");
    ASSERT_FALSE(bytes.empty()) << "run from the source folder";
    auto streamed = Runtime::AudioClip::FromBytes("MenuTheme.ogg", bytes);
    ASSERT_TRUE(streamed) << streamed.Error();
    ASSERT_TRUE(streamed.Value()->IsStreamed());
    EXPECT_NEAR(streamed.Value()->Length(), 80.0, 0.01);

    Runtime::AudioMixer mixer;
    const Runtime::VoiceHandle voice = mixer.Play(streamed.Value(), Runtime::VoiceParams{.Loop = true});
    ASSERT_TRUE(voice.IsValid());
    // Round the loop point: the step between neighbouring samples across the seam is no larger than
    // the music's own steps just before it, and the track plays on.
    std::vector<float> block(size_t(48000) * 2);
    float largestStep = 0.0f, seamStep = 0.0f, loudestAfter = 0.0f, last = 0.0f;
    // Blocks 0 to 79 play the 80 s of the track, and block 80 starts the second round.
    for (int second = 0; second < 81; ++second)
    {
        mixer.Render(block.data(), 48000);
        for (size_t i = 0; i < block.size(); i += 2)
        {
            const float step = std::fabs(block[i] - last);
            last = block[i];
            if (second == 79)
                largestStep = std::max(largestStep, step);
            // Index 8 is four frames in. The first step compares against the last sample of the
            // block before, so it spans the seam itself.
            if (second == 80 && i < 8)
                seamStep = std::max(seamStep, step);
            if (second == 80)
                loudestAfter = std::max(loudestAfter, std::fabs(block[i]));
        }
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_GT(loudestAfter, 0.05f) << "silence after the loop point";
    EXPECT_LE(seamStep, largestStep) << "a click at the loop point";

    // A second stream can play beside it; decoders are few and a fifth waits for a free one.
    std::vector<Runtime::VoiceHandle> more;
    // Counting starts at 1 because the looping voice already holds a decoder.
    for (int i = 1; i < Runtime::AudioMixer::MaxStreams; ++i)
        more.push_back(mixer.Play(streamed.Value(), Runtime::VoiceParams{}));
    for (const auto& v : more)
        EXPECT_TRUE(v.IsValid());
    EXPECT_FALSE(mixer.Play(streamed.Value(), Runtime::VoiceParams{}).IsValid());
    // Stopping frees the decoder for the next Play at once, with no render in between.
    mixer.Stop(voice);
    EXPECT_TRUE(mixer.Play(streamed.Value(), Runtime::VoiceParams{}).IsValid());
}

TEST(AudioClip, ShortWavLoadsDecodedAndPlaysAtItsLevel)
{
    const std::vector<float> tone = []
    {
        // 4800 samples are 0.1 s at 48 kHz, or 100 whole periods of the tone.
        std::vector<float> s(4800);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * std::sin(2.0f * 3.14159265f * 1000.0f * float(i) / 48000.0f);
        return s;
    }();
    auto clip = Runtime::AudioClip::FromBytes("tone.wav", Runtime::WavFile::Encode(tone, 48000, 1));
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip.Value()->IsStreamed());
    EXPECT_EQ(clip.Value()->Frames(), 4800);
    Runtime::AudioMixer mixer;
    mixer.Play(clip.Value(), Runtime::VoiceParams{});
    // Half of full scale is 20 * log10(0.5) = -6.02 dB.
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.1), 512), -6.02f, 0.05f);
}
