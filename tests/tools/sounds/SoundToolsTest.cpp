/*
 * Checks the audio content in the source folder against the code that makes or reads it. The
 * sounds are generated again in memory and compared sample by sample with the committed WAV files,
 * while the music scores are parsed and measured for their loop length. Small scores written in
 * the tests pin down the pattern notation, the MIDI form and the inputs that the parser has to
 * refuse.
 */
#include "runtime/audio/WavFile.h"
#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"
#include "tools/music/MusicScore.h"
#include "tools/sounds/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(SoundSynth, TheCommittedSoundsAreWhatTheToolMakesAndLoopsRunOnAtTheSeam)
{
    const auto sounds = Tools::SoundSynth::GenerateAll();
    // The loop below sees only the sounds that were generated, so a sound that went missing would
    // be noticed only by this count. Adding a sound means changing the number.
    ASSERT_EQ(sounds.size(), 15u);
    for (const Tools::SoundSynth::Sound& sound : sounds)
    {
        auto bytes =
            Runtime::Files::ReadAll(TestSupport::SourceDir() / "content/sounds" / (sound.Name + ".wav"));
        ASSERT_TRUE(bytes) << sound.Name << ": run montaro-tools sounds generate content/sounds";
        auto wav = Runtime::WavFile::Decode(bytes.Value());
        ASSERT_TRUE(wav) << sound.Name;
        // Equal lengths are a precondition of the loop below, which uses one index for both sample
        // lists.
        ASSERT_EQ(wav->Samples.size(), sound.Samples.size()) << sound.Name;
        float worst = 0.0f, peak = 0.0f, largestStep = 0.0f;
        for (size_t i = 0; i < sound.Samples.size(); ++i)
        {
            worst = std::max(worst, std::fabs(wav->Samples[i] - sound.Samples[i]));
            peak = std::max(peak, std::fabs(sound.Samples[i]));
            if (i > 0)
                largestStep = std::max(largestStep, std::fabs(sound.Samples[i] - sound.Samples[i - 1]));
        }
        // Allows two steps of a 16-bit sample, enough for rounding in the file but not for a
        // changed sound.
        EXPECT_LT(worst, 2.0f / 32767.0f) << sound.Name << " differs from the tool's output";
        // The peak must lie above 0.3 and at most at 0.95, so that a sound is neither nearly
        // silent nor at full scale.
        EXPECT_GT(peak, 0.3f) << sound.Name;
        EXPECT_LE(peak, 0.95f) << sound.Name;
        if (sound.Loops)
        {
            // When a loop restarts, the last sample is followed by the first. That jump may be no
            // larger than the largest one inside the sound, or the seam would be heard as a click.
            EXPECT_LE(std::fabs(sound.Samples.front() - sound.Samples.back()), largestStep) << sound.Name;
        }
    }
}

TEST(MusicScore, ExpandsPatternsIntoNotesAndMidi)
{
    // Pattern A lasts four beats: a chord for one, a rest for one, two half-beat G4s and an A#3
    // for one. Played twice that makes 8 beats, as does the drum pattern of four kicks played
    // twice. At tempo 120, 8 beats take 4 seconds.
    auto score = Tools::Music::ParseScore(R"({"name": "t", "tempo": 120, "parts": [
        {"name": "keys", "channel": 0, "program": 4, "gate": 1.0,
         "patterns": {"A": "C4+E4:1 r:1 | [G4:0.5]x2 A#3:1@100"}, "sequence": "A*2"},
        {"name": "drums", "channel": 9, "patterns": {"D": "K:1x4"}, "sequence": "D D"}]})");
    ASSERT_TRUE(score) << score.Error();
    EXPECT_EQ(score->LoopTicks, 8u * Tools::Music::Score::TicksPerBeat);
    EXPECT_DOUBLE_EQ(score->LoopSeconds(), 4.0);
    // Keys: two chords of two, two G4s, one A#3, twice; drums: four kicks, twice.
    ASSERT_EQ(score->Notes.size(), 2u * 5u + 8u);
    EXPECT_EQ(score->Notes[0].Key, 60);
    EXPECT_EQ(score->Notes[1].Key, 64);
    // The chord fills the first beat and the rest the second, so the first G4 starts two beats in.
    EXPECT_EQ(score->Notes[2].Tick, 2u * Tools::Music::Score::TicksPerBeat); // after the rest
    EXPECT_EQ(score->Notes[4].Key, 58);
    EXPECT_EQ(score->Notes[4].Velocity, 100);
    // Notes are listed part by part: the keys take indexes 0 to 9, so the first kick is at 10.
    EXPECT_EQ(score->Notes[10].Key, 36); // K on the drum channel

    const std::vector<uint8_t> midi = Tools::Music::ToMidi(score.Value(), 2, 1.0);
    // The MIDI header chunk takes 14 bytes and the start of a track chunk 8 more. This must hold
    // before the iterators below reach that far.
    ASSERT_GT(midi.size(), 22u);
    EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
    EXPECT_EQ(std::string(midi.begin() + 14, midi.begin() + 18), "MTrk");
    EXPECT_EQ(std::vector<uint8_t>(midi.end() - 3, midi.end()), (std::vector<uint8_t>{0xFF, 0x2F, 0x00}));
}

TEST(MusicScore, RefusesScoresThatCannotLoop)
{
    // In order: a tempo of 118, parts of one and two beats, an unknown note letter, a note without
    // a length, a sequence naming a pattern that does not exist, an unclosed bracket, no parts,
    // and text that is not JSON.
    for (
        const char* bad : {
            R"({"name": "t", "tempo": 118, "parts": [{"name": "a", "channel": 0, "patterns": {"A": "C4:1"}, "sequence": "A"}]})",
            R"({"name": "t", "tempo": 120, "parts": [{"name": "a", "channel": 0, "patterns": {"A": "C4:1"}, "sequence": "A"},
                 {"name": "b", "channel": 1, "patterns": {"B": "C4:2"}, "sequence": "B"}]})",
            R"({"name": "t", "tempo": 120, "parts": [{"name": "a", "channel": 0, "patterns": {"A": "H4:1"}, "sequence": "A"}]})",
            R"({"name": "t", "tempo": 120, "parts": [{"name": "a", "channel": 0, "patterns": {"A": "C4"}, "sequence": "A"}]})",
            R"({"name": "t", "tempo": 120, "parts": [{"name": "a", "channel": 0, "patterns": {"A": "C4:1"}, "sequence": "B"}]})",
            R"({"name": "t", "tempo": 120, "parts": [{"name": "a", "channel": 0, "patterns": {"A": "[C4:1"}, "sequence": "A"}]})",
            R"({"name": "t", "tempo": 120, "parts": []})",
            "not json",
        })
        EXPECT_FALSE(Tools::Music::ParseScore(bad)) << bad;
}

TEST(MusicScore, TheCommittedScoresParseAndLoopForOneToTwoMinutes)
{
    for (const char* name : {"MenuTheme", "Redline", "NeonCanyon", "RidgeRunner"})
    {
        auto text = Runtime::Files::ReadAllText(TestSupport::SourceDir() / "content/music/scores" /
                                                (std::string(name) + ".json"));
        ASSERT_TRUE(text) << name;
        auto score = Tools::Music::ParseScore(text.Value());
        ASSERT_TRUE(score) << name << ": " << score.Error();
        // Both limits are inclusive, and LoopSeconds covers one pass of the loop.
        EXPECT_GE(score->LoopSeconds(), 60.0) << name;
        EXPECT_LE(score->LoopSeconds(), 120.0) << name;
    }
}
