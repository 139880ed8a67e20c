#pragma once

#include <string>
#include <vector>

namespace Tools::SoundSynth
{

constexpr int SampleRate = 48000;

struct Sound
{
    std::string Name;
    std::vector<float> Samples; // mono
    bool Loops = false;         // the last sample runs straight into the first
};

// Every sound effect of the game, made from oscillators, noise and envelopes (same output on every
// run: the noise is seeded).
std::vector<Sound> GenerateAll();

} // namespace Tools::SoundSynth
