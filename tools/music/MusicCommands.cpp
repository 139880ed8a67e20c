/*
 * Renders note scores into Ogg loops with two external programs and writes an index giving each
 * loop a playback volume. Render reads the arguments, makes a temporary folder and calls RenderOne
 * for each score, stopping at the first failure. RenderOne works through files in that folder:
 * MIDI from the score, WAV from fluidsynth, the cut and scaled loop, then Ogg from oggenc. Volumes
 * are worked out only after the last score, because each one depends on the quietest track.
 */
#include "runtime/audio/WavFile.h"
#include "runtime/platform/Files.h"
#include "tools/ToolRegistry.h"
#include "tools/music/MusicScore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so that the child programs get this process's environment. POSIX leaves
// its declaration to the program.
extern char** environ;

namespace
{
namespace fs = std::filesystem;
constexpr int Rate = 48000;
constexpr const char* DefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// Rendered loops are brought to this peak before encoding; loudness is matched by each track's volume.
constexpr float LoopPeak = 0.89f;

// Runs a program with its arguments as given (no shell); true when it exits with 0.
bool Run(std::vector<std::string> argv, std::ostream& err)
{
    // These pointers refer to the strings inside argv, so argv must not change until the child has
    // started. The list must end with a null pointer.
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns an error number directly, with 0 for
    // success.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    {
        err << "music render: cannot start " << argv[0]
            << " (install fluidsynth, timgm6mb-soundfont, vorbis-tools)\n";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code, so WIFEXITED is tested before WEXITSTATUS.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        err << "music render: " << argv[0] << " failed\n";
        return false;
    }
    return true;
}

struct Rendered
{
    std::string Name;
    std::string File;
    double Seconds = 0.0;
    double RmsDb = 0.0;
};

// One score: played twice through the synthesiser; the second pass is the loop, since it already
// carries the first pass's reverb and release tails at its start, just as a looping track would.
bool RenderOne(const fs::path& scorePath, const fs::path& outDir, const fs::path& work,
               const std::string& soundFont, Rendered& rendered, std::ostream& err)
{
    auto text = Runtime::Files::ReadAllText(scorePath);
    if (!text)
    {
        err << "music render: " << text.Error() << "\n";
        return false;
    }
    auto score = Tools::Music::ParseScore(text.Value());
    if (!score)
    {
        err << "music render: " << scorePath.string() << ": " << score.Error() << "\n";
        return false;
    }
    // File names come from the name inside the score, not from the score's path, so the scores of
    // one run need different names.
    const fs::path midi = work / (score->Name + ".mid");
    const fs::path raw = work / (score->Name + ".raw.wav");
    const fs::path loop = work / (score->Name + ".wav");
    // Two passes are laid out, and four more seconds put the end of the track after the second
    // pass, so that its last notes are not cut off.
    const std::vector<uint8_t> bytes = Tools::Music::ToMidi(score.Value(), 2, 4.0);
    if (auto written = Runtime::Files::WriteAtomic(midi, std::span<const uint8_t>(bytes)); !written)
    {
        err << "music render: " << written.Error() << "\n";
        return false;
    }
    // The rate must be the same one that the decoded WAV is checked against below. The -ni flags
    // stop fluidsynth from opening a MIDI input or its interactive shell, so it exits when the
    // file is done.
    if (!Run({"fluidsynth", "-ni", "-q", "-r", std::to_string(Rate), "-g", "0.5", "-F", raw.string(),
              soundFont, midi.string()},
             err))
        return false;
    auto wavBytes = Runtime::Files::ReadAll(raw);
    if (!wavBytes)
    {
        err << "music render: " << wavBytes.Error() << "\n";
        return false;
    }
    auto wav = Runtime::WavFile::Decode(wavBytes.Value());
    if (!wav || wav->SampleRate != Rate || wav->Channels != 2)
    {
        err << "music render: the synthesiser's output is not 48 kHz stereo WAV\n";
        return false;
    }
    // Samples are interleaved stereo, so one pass takes frames * 2 floats and two passes take
    // frames * 4. A 16 second loop has 768000 frames, and the second pass runs from sample 1536000
    // up to 3072000.
    const size_t frames = size_t(std::llround(score->LoopSeconds() * Rate));
    if (wav->Samples.size() < frames * 4)
    {
        err << "music render: the synthesiser stopped early\n";
        return false;
    }
    std::vector<float> samples(wav->Samples.begin() + long(frames * 2),
                               wav->Samples.begin() + long(frames * 4));
    float peak = 0.0f;
    for (float v : samples)
        peak = std::max(peak, std::fabs(v));
    double sum = 0.0;
    for (float& v : samples)
    {
        // One factor for both channels keeps their balance: a peak of 0.445 doubles every sample.
        // A silent loop is left alone, which avoids dividing by zero.
        v *= peak > 0.0f ? LoopPeak / peak : 1.0f;
        sum += double(v) * v;
    }
    // Ten times the logarithm of the mean square equals twenty times that of the RMS. The floor of
    // 1e-12 gives silence -120 dB instead of minus infinity.
    rendered.RmsDb = 10.0 * std::log10(std::max(1e-12, sum / double(samples.size())));
    rendered.Name = score->Name;
    rendered.File = score->Name + ".ogg";
    rendered.Seconds = score->LoopSeconds();
    if (auto written = Runtime::WavFile::Write(loop, samples, Rate, 2); !written)
    {
        err << "music render: " << written.Error() << "\n";
        return false;
    }
    return Run({"oggenc", "-Q", "-q", "3", "-o", (outDir / rendered.File).string(), loop.string()}, err);
}

// montaro-tools music render OUTDIR SCORE.json...: each score to OUTDIR/<name>.ogg, and
// OUTDIR/tracks.json with the volume that makes every track as loud as the quietest.
int Render(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> rest(args.begin(), args.end());
    std::string soundFont = DefaultSoundFont;
    // The option is recognised only in first place. Removing it with its value leaves OUTDIR at
    // rest[0] and the scores from rest[1] on.
    if (rest.size() >= 2 && rest[0] == "--soundfont")
    {
        soundFont = rest[1];
        rest.erase(rest.begin(), rest.begin() + 2);
    }
    if (rest.size() < 2)
    {
        err << "usage: montaro-tools music render [--soundfont SF2] OUTDIR SCORE.json...\n";
        return 2;
    }
    const fs::path outDir = rest[0];
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/montaro-music-XXXXXX";
    if (!mkdtemp(pattern))
    {
        err << "music render: no temporary folder\n";
        return 1;
    }
    const fs::path work = pattern;
    std::vector<Rendered> tracks;
    bool ok = true;
    for (size_t i = 1; i < rest.size() && ok; ++i)
    {
        Rendered r;
        ok = RenderOne(rest[i], outDir, work, soundFont, r, err);
        if (ok)
            tracks.push_back(r);
    }
    // The folder is removed before the result is tested, so a failed render cleans up too. After a
    // failure tracks.json is not written.
    fs::remove_all(work, ec);
    if (!ok)
        return 1;
    // Zero is a sound starting value: with peaks at 0.89 or silence, every level lies below 0 dB.
    double quietest = 0.0;
    for (const Rendered& r : tracks)
        quietest = std::min(quietest, r.RmsDb);
    nlohmann::json list = nlohmann::json::array();
    for (const Rendered& r : tracks)
    {
        // The quietest track gets 1 and louder ones get less, so no track is amplified. With the
        // quietest at -20 dB, a track at -14 dB gets 10^(-6/20), about 0.501.
        const double volume = std::pow(10.0, (quietest - r.RmsDb) / 20.0);
        list.push_back({{"name", r.Name},
                        {"file", r.File},
                        {"volume", std::round(volume * 1000.0) / 1000.0},
                        {"seconds", std::round(r.Seconds * 1000.0) / 1000.0},
                        {"rmsDb", std::round(r.RmsDb * 10.0) / 10.0}});
        out << r.Name << ": " << r.Seconds << " s, " << r.RmsDb << " dB RMS, volume " << volume << "\n";
    }
    const std::string json = nlohmann::json{{"version", 1}, {"tracks", list}}.dump(2) + "\n";
    if (auto written = Runtime::Files::WriteAtomic(outDir / "tracks.json", json); !written)
    {
        err << "music render: " << written.Error() << "\n";
        return 1;
    }
    return 0;
}

Tools::ToolRegistrar render({"music", "render", "[--soundfont SF2] OUTDIR SCORE.json...",
                             "render note data with FluidSynth into seamless Ogg loops of matched loudness",
                             &Render});
} // namespace
