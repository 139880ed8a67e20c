/*
 * Builds the sound effects as mono float buffers, computing one sample at a time from oscillators,
 * seeded noise and envelopes. Each generator fills a buffer, scales it to a chosen peak and wraps
 * it in a Sound. Looping sounds are rendered a quarter second too long, and Seamless folds that
 * excess into the start before the scaling. Noise and filters carry state from sample to sample,
 * so a generator creates its own and runs through the samples in order. GenerateAll holds the
 * parameters of the whole set.
 */
#include "tools/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Tools::SoundSynth
{
namespace
{
constexpr float Pi2 = 2.0f * std::numbers::pi_v<float>;

// A linear congruential generator: unsigned arithmetic wraps modulo 2^32, and the same seed
// repeats the same sequence.
struct Noise
{
    uint32_t state;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result runs from -1 to just under 1; a state
        // of 0x80000000 gives 0.
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// One-pole low-pass and the band-pass made from two of them.
struct OnePole
{
    // The previous output, which must survive between calls; a fresh filter starts from silence.
    float y = 0.0f;
    float Run(float x, float cutoff)
    {
        // Worked out on each call so that the cutoff may sweep. 3000 Hz gives about 0.32, so the
        // output moves a third of the way to the input per sample.
        const float a = 1.0f - std::exp(-Pi2 * cutoff / SampleRate);
        y += a * (x - y);
        return y;
    }
};
struct Band
{
    OnePole low, high;
    // Both filters take the same input; removing what passes below `from` leaves the range up to
    // `to`, so `from` must be the lower.
    float Run(float x, float from, float to) { return low.Run(x, to) - high.Run(x, from); }
};

std::vector<float> Buffer(float seconds)
{
    return std::vector<float>(size_t(seconds * SampleRate), 0.0f);
}

float Time(size_t i)
{
    return float(i) / SampleRate;
}

// Attack then exponential decay.
float Hit(float t, float attack, float decay)
{
    // Both branches meet at 1 when t equals attack, so the level has no step. With attack 0.002
    // and decay 0.09 it is down to about 0.37 at 0.092 s.
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

void Normalize(std::vector<float>& s, float peak)
{
    float most = 0.0f;
    for (float v : s)
        most = std::max(most, std::fabs(v));
    // A silent or empty buffer stays as it is, since the scale would divide by zero.
    if (most > 0.0f)
        for (float& v : s)
            v *= peak / most;
}

// Makes a loop of `length` samples from a longer buffer: the tail after `length` is cross-faded
// (equal power) into the start, so the seam carries on the sound rather than jumping.
std::vector<float> Seamless(const std::vector<float>& s, size_t length)
{
    // `length` may not exceed the buffer, or this unsigned subtraction wraps, and the excess may
    // not exceed `length`, as the loop writes that many samples of `out`. 108000 samples cut to
    // 96000 leave a fade of 12000.
    const size_t fade = s.size() - length;
    std::vector<float> out(s.begin(), s.begin() + long(length));
    for (size_t i = 0; i < fade; ++i)
    {
        const float t = float(i) / float(fade);
        // At i = 0 this is exactly s[length], the sample that followed the loop's last one; by the
        // end of the fade the original start has taken over.
        out[i] = s[length + i] * std::cos(t * 1.5707963f) + s[i] * std::sin(t * 1.5707963f);
    }
    return out;
}

// An engine layer: harmonics of `f0` with an uneven firing pulse and a rumble of filtered noise.
Sound EngineLayer(const char* name, float f0, int harmonics, float brightness, float rumble, uint32_t seed)
{
    // In 2 seconds the 1.5 Hz and 4 Hz wobbles below make 3 and 8 whole cycles, so the pitch at
    // the end of the loop matches its start.
    const float seconds = 2.0f, fade = 0.25f;
    std::vector<float> s = Buffer(seconds + fade);
    Noise noise{seed};
    OnePole rumbleFilter;
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        // A slow wobble of the revs keeps the loop from sounding like an organ note.
        const float f = f0 * (1.0f + 0.006f * std::sin(Pi2 * 1.5f * t) + 0.003f * std::sin(Pi2 * 4.0f * t));
        // The phase is summed because f changes: computing it as f times t would let each small
        // change of f shift the whole elapsed phase.
        phase += Pi2 * f / SampleRate;
        float v = 0.0f;
        for (int h = 1; h <= harmonics; ++h)
        {
            // Odd harmonics stronger, falling with `brightness`.
            const float amp = std::pow(float(h), -brightness) * (h % 2 ? 1.0f : 0.55f);
            // A larger `brightness` weakens the upper harmonics: the third has 0.30 of the first
            // at 1.1, but 0.46 at 0.7. The offset growing with h squared keeps the harmonics from
            // peaking together.
            v += amp * std::sin(phase * float(h) + 0.37f * float(h * h));
        }
        // Firing pulses at half the fundamental.
        const float firing = 0.75f + 0.25f * std::sin(phase * 0.5f);
        v *= firing;
        // The filter follows the pitch, about 165 Hz for a 55 Hz layer, and the noise pulses with
        // the tone, between half and full level.
        v += rumble * rumbleFilter.Run(noise.Next(), f * 3.0f) * firing * 4.0f;
        s[i] = v;
    }
    Sound out{name, Seamless(s, size_t(seconds * SampleRate)), true};
    Normalize(out.Samples, 0.7f);
    return out;
}

Sound NitroLoop()
{
    const float seconds = 2.0f, fade = 0.25f;
    std::vector<float> s = Buffer(seconds + fade);
    Noise noise{7};
    Band band;
    OnePole whine;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        // Stays within 600 to 3000 Hz; its sines, like the tremolo and whine below, complete whole
        // cycles in 2 seconds.
        const float swirl = 1800.0f + 900.0f * std::sin(Pi2 * 0.5f * t) + 300.0f * std::sin(Pi2 * 3.0f * t);
        s[i] = band.Run(noise.Next(), swirl * 0.5f, swirl * 1.6f) * (0.8f + 0.2f * std::sin(Pi2 * 8.0f * t)) +
               0.15f * whine.Run(std::sin(Pi2 * 2400.0f * t), 3000.0f);
    }
    Sound out{"NitroLoop", Seamless(s, size_t(seconds * SampleRate)), true};
    Normalize(out.Samples, 0.6f);
    return out;
}

Sound Collision()
{
    std::vector<float> s = Buffer(0.6f);
    Noise noise{3};
    OnePole crunch;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        // The pitch heard is the derivative of the phase, 70 - 50t, so it drops from 70 Hz to 40
        // Hz over the 0.6 s.
        const float thump = std::sin(Pi2 * (70.0f - 25.0f * t) * t) * Hit(t, 0.002f, 0.09f);
        const float grit = crunch.Run(noise.Next(), 2500.0f) * Hit(t, 0.001f, 0.05f);
        float metal = 0.0f;
        // Higher partials die sooner: the decay is about 0.117 s at 317 Hz and 0.033 s at 1876 Hz.
        for (float f : {317.0f, 771.0f, 1213.0f, 1876.0f})
            metal += std::sin(Pi2 * f * t) * Hit(t, 0.001f, 0.12f * 600.0f / (f + 300.0f));
        s[i] = thump + 0.9f * grit + 0.25f * metal;
    }
    Sound out{"Collision", s, false};
    Normalize(out.Samples, 0.9f);
    return out;
}

// A chime: the partials of a small bell on a frequency, starting at `at` seconds.
void Chime(std::vector<float>& s, float at, float f, float decay, float gain)
{
    // Adds to what the buffer holds, so chimes overlap and ring to its end; a start beyond the end
    // adds nothing.
    for (size_t i = size_t(at * SampleRate); i < s.size(); ++i)
    {
        const float t = Time(i) - at;
        const float e = Hit(t, 0.003f, decay);
        s[i] += gain * e *
                (std::sin(Pi2 * f * t) + 0.3f * std::sin(Pi2 * f * 2.0f * t) +
                 0.12f * std::sin(Pi2 * f * 3.01f * t));
    }
}

Sound NitroClaim()
{
    // The three notes form a rising A major chord, 60 ms apart, and are scaled together once all
    // are mixed.
    std::vector<float> s = Buffer(0.5f);
    Chime(s, 0.0f, 880.0f, 0.12f, 1.0f);
    Chime(s, 0.06f, 1108.7f, 0.12f, 0.9f);
    Chime(s, 0.12f, 1318.5f, 0.18f, 0.9f);
    Sound out{"NitroClaim", s, false};
    Normalize(out.Samples, 0.8f);
    return out;
}

Sound NitroFire()
{
    std::vector<float> s = Buffer(1.0f);
    Noise noise{11};
    Band band;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        // Climbs from 400 to 3600 Hz in 0.35 s, passing 2000 Hz at 0.175 s, then holds.
        const float centre = 400.0f + 3200.0f * std::min(1.0f, t / 0.35f);
        const float whoosh = band.Run(noise.Next(), centre * 0.6f, centre * 1.5f) * Hit(t, 0.05f, 0.3f);
        const float boom = std::sin(Pi2 * (90.0f - 40.0f * t) * t) * Hit(t, 0.005f, 0.15f);
        s[i] = 1.6f * whoosh + 0.7f * boom;
    }
    Sound out{"NitroFire", s, false};
    Normalize(out.Samples, 0.9f);
    return out;
}

// A clean electronic tone with a little body: fundamental and a soft third harmonic.
Sound Tone(const char* name, std::initializer_list<std::pair<float, float>> steps, float length, float gain,
           float decay = 1.0f, float third = 0.2f)
{
    std::vector<float> s = Buffer(length);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        float f = 0.0f;
        // The last step already reached wins, so steps must be in time order, and the first must
        // start at 0 or the tone begins silent.
        for (auto [at, freq] : steps)
            if (t >= at)
                f = freq;
        const float release = std::min(1.0f, (length - t) / 0.02f);
        const float e = std::min(1.0f, t / 0.004f) * release * std::exp(-t / decay);
        s[i] = e * (std::sin(Pi2 * f * t) + third * std::sin(Pi2 * 3.0f * f * t));
    }
    Sound out{name, s, false};
    Normalize(out.Samples, gain);
    return out;
}

// A rising or falling glide between two frequencies.
Sound Glide(const char* name, float from, float to, float length, float gain)
{
    std::vector<float> s = Buffer(length);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        const float f = from + (to - from) * (t / length);
        // With from 950 and to 600, sin(2 pi f t) would slide down to 250 Hz, twice the intended
        // change; summing steps follows f itself.
        phase += Pi2 * f / SampleRate;
        const float e = std::min(1.0f, t / 0.003f) * std::min(1.0f, (length - t) / 0.03f);
        s[i] = e * (std::sin(phase) + 0.15f * std::sin(2.0f * phase));
    }
    Sound out{name, s, false};
    Normalize(out.Samples, gain);
    return out;
}

Sound Buzz(const char* name, float f, int pulses, float length, float gain)
{
    std::vector<float> s = Buffer(length);
    OnePole soft;
    // Each pulse sounds for 70% of its slot: 2 pulses in 0.4 s give 0.14 s of buzz and 0.06 s of
    // gap.
    const float pulse = length / float(pulses);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        const float inPulse = std::fmod(t, pulse);
        const float e = inPulse < pulse * 0.7f ? std::min(1.0f, inPulse / 0.003f) *
                                                     std::min(1.0f, (pulse * 0.7f - inPulse) / 0.01f)
                                               : 0.0f;
        const float square = std::sin(Pi2 * f * t) > 0.0f ? 1.0f : -1.0f;
        const float detuned = std::sin(Pi2 * f * 1.06f * t) > 0.0f ? 1.0f : -1.0f;
        // The two squares beat, 13.2 times a second at 220 Hz. The filter keeps running through
        // the gaps, as the envelope is applied after it.
        s[i] = e * soft.Run(0.5f * (square + detuned), 1800.0f);
    }
    Sound out{name, s, false};
    Normalize(out.Samples, gain);
    return out;
}

Sound Tick(const char* name, float f, float length, float gain, uint32_t seed)
{
    std::vector<float> s = Buffer(length);
    Noise noise{seed};
    OnePole click;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = Time(i);
        // Decaying over a fifth of the length leaves under 1% at the end, so no release ramp is
        // needed.
        s[i] = Hit(t, 0.0005f, length / 5.0f) *
               (std::sin(Pi2 * f * t) + 0.4f * click.Run(noise.Next(), 6000.0f));
    }
    Sound out{name, s, false};
    Normalize(out.Samples, gain);
    return out;
}
} // namespace

std::vector<Sound> GenerateAll()
{
    std::vector<Sound> all;
    all.push_back(EngineLayer("EngineLow", 55.0f, 10, 1.1f, 0.5f, 1));
    all.push_back(EngineLayer("EngineHigh", 110.0f, 18, 0.7f, 0.2f, 2));
    all.push_back(NitroLoop());
    all.push_back(Collision());
    all.push_back(NitroClaim());
    all.push_back(NitroFire());
    all.push_back(Tone("CountdownBeep", {{0.0f, 880.0f}}, 0.2f, 0.7f, 0.5f));
    all.push_back(Tone("CountdownGo", {{0.0f, 1760.0f}}, 0.6f, 0.7f, 0.35f));
    all.push_back(Tone("Checkpoint", {{0.0f, 1318.5f}, {0.08f, 1760.0f}}, 0.35f, 0.6f, 0.2f, 0.1f));
    all.push_back(Buzz("WrongCheckpoint", 220.0f, 2, 0.4f, 0.6f));
    all.push_back(Tick("UISelect", 2200.0f, 0.04f, 0.5f, 21));
    all.push_back(Tick("UIButton", 1200.0f, 0.07f, 0.6f, 22));
    all.push_back(Tone("UITab", {{0.0f, 1500.0f}, {0.04f, 1900.0f}}, 0.09f, 0.45f, 0.05f, 0.05f));
    all.push_back(Glide("UIBack", 950.0f, 600.0f, 0.12f, 0.5f));
    all.push_back(Buzz("UIReject", 180.0f, 2, 0.22f, 0.5f));
    return all;
}

} // namespace Tools::SoundSynth
