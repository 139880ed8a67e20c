/*
 * Adds the `sounds generate` command, which writes each synthesised sound to its own WAV file,
 * named after the sound, and prints its path and duration. It returns 2 for wrong arguments, 1
 * when a write fails and 0 otherwise.
 */
#include "runtime/audio/WavFile.h"
#include "tools/ToolRegistry.h"
#include "tools/sounds/SoundSynth.h"

#include <filesystem>
#include <ostream>

namespace
{
// montaro-tools sounds generate DIR: every sound effect as a 48 kHz mono WAV file.
int Generate(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
    {
        err << "usage: montaro-tools sounds generate DIR\n";
        return 2;
    }
    const std::filesystem::path dir = args[0];
    std::error_code ec;
    // The error_code overload reports a failure through `ec` instead of throwing.
    std::filesystem::create_directories(dir, ec);
    for (const Tools::SoundSynth::Sound& sound : Tools::SoundSynth::GenerateAll())
    {
        const std::filesystem::path path = dir / (sound.Name + ".wav");
        if (auto written = Runtime::WavFile::Write(path, sound.Samples, Tools::SoundSynth::SampleRate, 1);
            !written)
        {
            // The first failure ends the run; files written before it stay in the directory.
            err << "sounds generate: " << written.Error() << "\n";
            return 1;
        }
        out << path.string() << " " << double(sound.Samples.size()) / Tools::SoundSynth::SampleRate << " s"
            << (sound.Loops ? " (loop)" : "") << "\n";
    }
    return 0;
}

Tools::ToolRegistrar generate({"sounds", "generate", "DIR", "synthesise the game's sound effects into DIR",
                               &Generate});
} // namespace
