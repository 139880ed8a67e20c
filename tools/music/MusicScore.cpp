/*
 * Parses a JSON score into timed notes and writes them as a single-track MIDI file. ParseScore
 * walks each part's sequence and hands every named pattern to Pattern, which unrolls its groups
 * with ExpandGroups and appends notes at a running tick. Malformed text comes back as a failed
 * Result, mostly naming the part and pattern. Parts must last equally long, so ToMidi can repeat
 * the whole score by shifting its notes by LoopTicks.
 */
#include "tools/music/MusicScore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace Tools::Music
{
namespace
{
using R = Runtime::Result<Score>;

// Letters are case-sensitive, and -1 makes Pattern report that the text is not a note. Pattern
// comes here only for a single character on channel 9; longer names there go to NoteKey, so "C2"
// gives 36, the same key as 'K'.
int DrumKey(char c)
{
    switch (c)
    {
    case 'K':
        return 36;
    case 'S':
        return 38;
    case 'P':
        return 39;
    case 'H':
        return 42;
    case 'O':
        return 46;
    case 'C':
        return 49;
    case 'R':
        return 51;
    case 'T':
        return 45;
    case 'M':
        return 47;
    default:
        return -1;
    }
}

// "C#4" -> 61; -1 when it is not a note.
int NoteKey(const std::string& text)
{
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    if (text.size() < 2 || !steps.contains(text[0]))
        return -1;
    int key = steps.at(text[0]);
    size_t at = 1;
    if (text[at] == '#')
        ++key, ++at;
    else if (text[at] == 'b')
        --key, ++at;
    // A letter and accidental without an octave, such as "C#", ends here.
    if (at >= text.size())
        return -1;
    try
    {
        size_t used = 0;
        // stoi stops at the first character it cannot use, so the count of used characters must
        // reach the end, or "C4x" would pass as C4. It accepts a sign, so "C-1" is key 0. For
        // "C#4" the sum is 0 + 1 + (4 + 1) * 12 = 61.
        const int octave = std::stoi(text.substr(at), &used);
        if (at + used != text.size())
            return -1;
        key += (octave + 1) * 12;
    }
    catch (const std::exception&)
    {
        return -1;
    }
    // MIDI keys end at 127, so "G9" (7 + 120) is the highest note accepted and "G#9" is refused.
    return key >= 0 && key <= 127 ? key : -1;
}

// "[a b]x3" -> "a b a b a b " (groups do not nest); the count is 1 ... 64.
Runtime::Result<std::string> ExpandGroups(const std::string& text)
{
    std::string out;
    for (size_t at = 0; at < text.size();)
    {
        const size_t open = text.find('[', at);
        if (open == std::string::npos)
        {
            out += text.substr(at);
            break;
        }
        const size_t close = text.find(']', open);
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != 'x')
            return Runtime::Result<std::string>::Fail("a group needs ']xN'");
        size_t end = close + 2;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // With no digits after the x, atoi gets an empty string and returns 0, which the range
        // check refuses.
        const int times = std::atoi(text.substr(close + 2, end - close - 2).c_str());
        if (times < 1 || times > 64)
            return Runtime::Result<std::string>::Fail("a group repeats 1 to 64 times");
        out += text.substr(at, open - at);
        // The spaces around each copy keep its last token from running into the first token of the
        // next copy or of the text that follows.
        for (int i = 0; i < times; ++i)
            out += " " + text.substr(open + 1, close - open - 1) + " ";
        at = end;
    }
    return Runtime::Result<std::string>::Ok(out);
}

// Appends a pattern's notes from `start`; returns its length in ticks, or an error.
Runtime::Result<uint32_t> Pattern(const std::string& source, uint32_t start, uint8_t channel, int velocity,
                                  double gate, std::vector<NoteEvent>& notes)
{
    // A token is PITCHES:BEATS, optionally followed by @VELOCITY and then xCOUNT. "C4+E4:0.5@80x2"
    // plays a two-note chord twice, half a beat each time, at velocity 80. The count is cut off
    // the end first, then the velocity, which leaves the length.
    auto text = ExpandGroups(source);
    if (!text)
        return Runtime::Result<uint32_t>::Fail(text.Error());
    std::istringstream in(text.Value());
    std::string token;
    // Time is summed in beats and rounded to ticks only when used. Adding up rounded lengths would
    // let small errors grow along the pattern.
    double beats = 0.0;
    while (in >> token)
    {
        // Bar lines only help the reader; bar lengths are not checked.
        if (token == "|")
            continue;
        const size_t colon = token.find(':');
        if (colon == std::string::npos)
            return Runtime::Result<uint32_t>::Fail("token '" + token + "' has no ':BEATS'");
        std::string length = token.substr(colon + 1);
        int repeat = 1;
        if (const size_t x = length.find('x'); x != std::string::npos)
        {
            repeat = std::atoi(length.substr(x + 1).c_str());
            length = length.substr(0, x);
            if (repeat < 1 || repeat > 64)
                return Runtime::Result<uint32_t>::Fail("token '" + token + "' repeats 1 to 64 times");
        }
        int vel = velocity;
        if (const size_t at = length.find('@'); at != std::string::npos)
        {
            vel = std::atoi(length.substr(at + 1).c_str());
            length = length.substr(0, at);
        }
        const double dur = std::atof(length.c_str());
        // Text that atof cannot read gives 0 and fails here. Writing the test as !(dur > 0.0) also
        // catches NaN, which dur <= 0.0 would let through.
        if (!(dur > 0.0) || vel < 1 || vel > 127)
            return Runtime::Result<uint32_t>::Fail("token '" + token + "' has a bad length or velocity");
        const std::string pitches = token.substr(0, colon);
        for (int r = 0; r < repeat; ++r, beats += dur)
        {
            const uint32_t tick = start + uint32_t(std::lround(beats * Score::TicksPerBeat));
            // A rest adds no note, but the loop header still moves the time on by its length.
            if (pitches != "r")
            {
                std::istringstream each(pitches);
                std::string one;
                while (std::getline(each, one, '+'))
                {
                    const int key = channel == 9 && one.size() == 1 ? DrumKey(one[0]) : NoteKey(one);
                    if (key < 0)
                        return Runtime::Result<uint32_t>::Fail("'" + one + "' is not a note");
                    // The gate shortens how long a note sounds, not when the next one starts: at
                    // 0.92 a one-beat note sounds for 0.92 of a beat. At least one tick is kept,
                    // so that the note-off comes after its note-on. The * 1.0 gives std::max two
                    // doubles.
                    const uint32_t ticks =
                        uint32_t(std::max(1.0, std::lround(dur * gate * Score::TicksPerBeat) * 1.0));
                    notes.push_back({tick, ticks, channel, uint8_t(key), uint8_t(vel)});
                }
            }
        }
    }
    // The full length, rests included and gate ignored, so the next pattern starts on the beat.
    return Runtime::Result<uint32_t>::Ok(uint32_t(std::lround(beats * Score::TicksPerBeat)));
}

void Varlen(std::vector<uint8_t>& out, uint32_t v)
{
    // Writes MIDI's variable-length number: seven bits a byte, highest group first, with the top
    // bit set on all but the last byte. The loop collects the groups lowest first and then emits
    // them backwards, so 200 becomes 0x81 0x48. Five bytes hold 35 bits, enough for any uint32_t.
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while (v >>= 7)
        bytes[n++] = uint8_t((v & 0x7F) | 0x80);
    while (n)
        out.push_back(bytes[--n]);
}
} // namespace

R ParseScore(const std::string& text)
{
    nlohmann::json json;
    try
    {
        json = nlohmann::json::parse(text);
        Score score;
        score.Name = json.at("name").get<std::string>();
        score.Tempo = json.at("tempo").get<int>();
        // ToMidi stores the tempo as whole microseconds per beat, so the division must be exact or
        // the played loop would differ in length from the stated tempo. 120 gives 500000 and
        // passes; 130 gives 461538.46 and is refused.
        if (score.Tempo < 30 || score.Tempo > 300 || 60000000 % score.Tempo != 0)
            return R::Fail("tempo must be 30 to 300 beats a minute and divide 60 000 000 µs");
        for (const auto& p : json.at("parts"))
        {
            Part part;
            part.Name = p.at("name").get<std::string>();
            // The masks keep the channel within four bits and the other values within the seven
            // bits of a MIDI data byte. Larger numbers wrap instead of failing, so a volume of 128
            // becomes 0.
            part.Channel = uint8_t(p.at("channel").get<int>() & 15);
            part.Program = uint8_t(p.value("program", 0) & 127);
            part.Volume = uint8_t(p.value("volume", 100) & 127);
            part.Pan = uint8_t(p.value("pan", 64) & 127);
            part.Reverb = uint8_t(p.value("reverb", 40) & 127);
            const int velocity = p.value("velocity", 90);
            const double gate = p.value("gate", 0.92);
            // Pattern text is parsed only when the sequence plays it, so a mistake in an unused
            // pattern is not reported.
            std::map<std::string, std::string> patterns;
            for (const auto& [name, body] : p.at("patterns").items())
                patterns[name] = body.get<std::string>();
            std::istringstream sequence(p.at("sequence").get<std::string>());
            std::string item;
            uint32_t tick = 0;
            while (sequence >> item)
            {
                int times = 1;
                // An item is a pattern name with an optional count, as in "verse*4". A count that
                // is not a number reads as 0 and is refused below.
                if (const size_t star = item.find('*'); star != std::string::npos)
                {
                    times = std::atoi(item.substr(star + 1).c_str());
                    item = item.substr(0, star);
                }
                // This check must come before patterns[item], which would quietly add an empty
                // pattern for an unknown name.
                if (!patterns.contains(item) || times < 1)
                    return R::Fail(part.Name + ": unknown pattern or count '" + item + "'");
                for (int i = 0; i < times; ++i)
                {
                    // Each repeat appends its own notes from the current tick, so a four-beat
                    // pattern played three times starts at beats 0, 4 and 8.
                    auto length = Pattern(patterns[item], tick, part.Channel, velocity, gate, score.Notes);
                    if (!length)
                        return R::Fail(part.Name + "/" + item + ": " + length.Error());
                    tick += length.Value();
                }
            }
            // Zero means that no earlier part has set the length. After that every part must match
            // it to the tick, or the parts would drift apart when the loop repeats.
            if (score.LoopTicks != 0 && tick != score.LoopTicks)
                return R::Fail(part.Name + " lasts " + std::to_string(tick / double(Score::TicksPerBeat)) +
                               " beats, the parts before it " +
                               std::to_string(score.LoopTicks / double(Score::TicksPerBeat)));
            score.LoopTicks = tick;
            score.Parts.push_back(part);
        }
        if (score.LoopTicks == 0)
            return R::Fail("the score has no notes");
        return R::Ok(std::move(score));
    }
    catch (const nlohmann::json::exception& e)
    {
        return R::Fail(std::string("bad score: ") + e.what());
    }
}

std::vector<uint8_t> ToMidi(const Score& score, int repeats, double tailSeconds)
{
    struct Raw
    {
        uint32_t Tick;
        int Order; // note-offs before note-ons at the same tick
        std::vector<uint8_t> Bytes;
    };
    // Events hold absolute ticks until they are sorted; the differences that MIDI stores are taken
    // only afterwards.
    std::vector<Raw> events;
    const uint32_t usPerBeat = uint32_t(60000000 / score.Tempo);
    // The tempo event holds microseconds per beat in three bytes, highest first: 500000 becomes 07
    // A1 20. Even the slowest tempo, 30, needs only 2000000, which fits.
    events.push_back(
        {0, 0, {0xFF, 0x51, 0x03, uint8_t(usPerBeat >> 16), uint8_t(usPerBeat >> 8), uint8_t(usPerBeat)}});
    for (const Part& p : score.Parts)
    {
        // Channel 9 gets no program change, so a program given for a drum part has no effect.
        // Order 1 puts the channel settings before any note at tick 0.
        if (p.Channel != 9)
            events.push_back({0, 1, {uint8_t(0xC0 | p.Channel), p.Program}});
        events.push_back({0, 1, {uint8_t(0xB0 | p.Channel), 7, p.Volume}});
        events.push_back({0, 1, {uint8_t(0xB0 | p.Channel), 10, p.Pan}});
        events.push_back({0, 1, {uint8_t(0xB0 | p.Channel), 91, p.Reverb}});
    }
    for (int r = 0; r < repeats; ++r)
        for (const NoteEvent& n : score.Notes)
        {
            const uint32_t at = n.Tick + uint32_t(r) * score.LoopTicks;
            events.push_back({at, 3, {uint8_t(0x90 | n.Channel), n.Key, n.Velocity}});
            events.push_back({at + n.Length, 2, {uint8_t(0x80 | n.Channel), n.Key, 0}});
        }
    // If a key is struck again on the tick where it ends, the note-off must come first or it would
    // silence the new note. The stable sort keeps insertion order among equal events.
    std::stable_sort(events.begin(), events.end(),
                     [](const Raw& a, const Raw& b)
                     { return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order; });
    // The tail is turned from seconds into ticks by way of beats: 4 seconds at tempo 120 are 8
    // beats.
    const uint32_t end = uint32_t(repeats) * score.LoopTicks +
                         uint32_t(tailSeconds * score.Tempo / 60.0 * Score::TicksPerBeat);
    std::vector<uint8_t> track;
    uint32_t last = 0;
    for (const Raw& e : events)
    {
        Varlen(track, e.Tick - last);
        last = e.Tick;
        track.insert(track.end(), e.Bytes.begin(), e.Bytes.end());
    }
    // A long last note can end after the computed end. The difference would then wrap round as an
    // unsigned number, so zero is written instead.
    Varlen(track, end > last ? end - last : 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    // The header chunk has a length of 6, format 0, one track and the ticks per beat, with the
    // high byte first as in all MIDI file numbers.
    std::vector<uint8_t> out{'M',
                             'T',
                             'h',
                             'd',
                             0,
                             0,
                             0,
                             6,
                             0,
                             0,
                             0,
                             1,
                             uint8_t(Score::TicksPerBeat >> 8),
                             uint8_t(Score::TicksPerBeat & 0xFF),
                             'M',
                             'T',
                             'r',
                             'k'};
    // The track length must precede the data but is known only once the track is complete, which
    // is why the track is built in its own buffer. It counts the end marker too.
    const uint32_t size = uint32_t(track.size());
    for (int i = 3; i >= 0; --i)
        out.push_back(uint8_t(size >> (8 * i)));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

} // namespace Tools::Music
