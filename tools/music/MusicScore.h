#pragma once

#include "runtime/platform/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Music
{

// A track's note data (content/music/*.json): tempo, parts on General MIDI channels, each part a
// sequence of named patterns. Pattern text: tokens NOTE[+NOTE...]:BEATS[@VELOCITY][xTIMES],
// "r:BEATS" a rest, "|" a bar line (ignored), "[tokens]xN" a group played N times. Notes are C4 = middle C
// with # or b; on channel 10 (index 9) single letters are drums: K kick, S snare, P clap, H closed hat, O
// open hat, C crash, R ride, T low tom, M mid tom. Sequences list pattern names, NAME*N repeating.
struct NoteEvent
{
    uint32_t Tick = 0;
    uint32_t Length = 0;
    uint8_t Channel = 0;
    uint8_t Key = 0;
    uint8_t Velocity = 0;
};

struct Part
{
    std::string Name;
    uint8_t Channel = 0;
    uint8_t Program = 0;
    uint8_t Volume = 100;
    uint8_t Pan = 64;
    uint8_t Reverb = 40;
};

struct Score
{
    static constexpr uint32_t TicksPerBeat = 480;
    std::string Name;
    int Tempo = 120; // beats per minute; 60e6 / Tempo must be whole microseconds
    std::vector<Part> Parts;
    std::vector<NoteEvent> Notes;
    uint32_t LoopTicks = 0; // every part's length

    double LoopSeconds() const { return double(LoopTicks) / TicksPerBeat * 60.0 / Tempo; }
};

Runtime::Result<Score> ParseScore(const std::string& json);
// A standard MIDI file (format 0) playing the loop `repeats` times, then `tailSeconds` of silence.
std::vector<uint8_t> ToMidi(const Score& score, int repeats, double tailSeconds);

} // namespace Tools::Music
