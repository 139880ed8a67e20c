/*
 * Builds mono sine clips, renders a mixer into plain sample vectors and measures peak level and
 * pitch. The usual path is a clip into a mixer, the mixer through RenderLeft, and that result into
 * PeakDb or Frequency. The helpers share no state of their own.
 */
#pragma once

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace AudioTest
{

inline std::shared_ptr<const Runtime::AudioClip> Sine(float frequency, float seconds, float amplitude = 1.0f,
                                                      int rate = Runtime::AudioMixer::SampleRate)
{
    std::vector<float> s(size_t(seconds * float(rate)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * float(i) / float(rate));
    return Runtime::AudioClip::FromSamples("sine", rate, 1, std::move(s));
}

// Renders `seconds` of the mixer and returns the left channel.
inline std::vector<float> RenderLeft(Runtime::AudioMixer& mixer, double seconds)
{
    const int frames = int(seconds * Runtime::AudioMixer::SampleRate);
    std::vector<float> stereo(size_t(frames) * 2);
    // The last block is cut to what is left: 1000 frames render as 480, 480 and 40.
    for (int done = 0; done < frames; done += 480) // 10 ms callbacks
        mixer.Render(stereo.data() + size_t(done) * 2, std::min(480, frames - done));
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[size_t(i)] = stereo[size_t(i) * 2];
    return left;
}

inline float PeakDb(const std::vector<float>& s, size_t from = 0)
{
    float peak = 0.0f;
    for (size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    // The floor keeps log10 away from zero, so silence reads -180 dB, as does a `from` past the
    // end.
    return 20.0f * std::log10(std::max(peak, 1e-9f));
}

// Frequency from the count of rising zero crossings.
inline double Frequency(const std::vector<float>& s)
{
    // A wave that starts at exactly zero does not count that first rise, so the result can read
    // about one cycle low over the whole length.
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return crossings / (double(s.size()) / Runtime::AudioMixer::SampleRate);
}

} // namespace AudioTest
