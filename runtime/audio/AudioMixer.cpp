/*
 * Mixes voices into interleaved stereo on the audio thread while the game thread controls them
 * through handles. Game calls check their own mirror of the voices (slots) and queue commands;
 * Render applies those first, then mixes block by block through group gains and a limiter. The way
 * back is `ended`, where the audio thread publishes the generation of a finished voice. Each side
 * writes only its own state, so a new control needs a command, not direct access to `voices`.
 */
#include "runtime/audio/AudioMixer.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/detail/CommandQueue.h"
#include "runtime/audio/detail/Vorbis.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

namespace Runtime
{

// 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10.
float DecibelsToGain(float decibels)
{
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

namespace
{
// Group gains and snapshot fades move once per block; the voice gain is ramped within it to hide
// the steps.
constexpr int Block = 256;
// Size of the decoded window each stream keeps.
constexpr int StreamFrames = 2048;
constexpr float LimiterReleaseSeconds = 0.15f;
} // namespace

// One message from the game thread to the audio thread. The fields are shared between kinds: A is
// a volume, pitch or dB value, B is the pitch for Start and the seconds for SnapshotTarget, and
// Flag is the loop or pause state.
struct AudioMixer::Command
{
    enum class Type : uint8_t
    {
        Start,
        Stop,
        Volume,
        Pitch,
        Loop,
        Pause,
        GamePause,
        GroupVolume,
        SnapshotTarget,
    };
    Type Kind = Type::Stop;
    uint32_t Voice = 0;
    uint32_t Generation = 0;
    // A raw pointer, so the audio thread never touches a reference count; Play puts the clip in
    // `retained` before sending it.
    const AudioClip* Clip = nullptr;
    float A = 0.0f;
    float B = 0.0f;
    int32_t Group = 0;
    int32_t Stream = -1;
    bool Flag = false;
    bool FollowsGameTime = true;

    // A command about one voice.
    static Command For(Type kind, VoiceHandle voice)
    {
        Command c;
        c.Kind = kind;
        c.Voice = voice.Index;
        c.Generation = voice.Generation;
        return c;
    }
};

struct AudioMixer::Impl
{
    // Audio thread state.
    struct Voice
    {
        const AudioClip* Clip = nullptr;
        uint32_t Generation = 0;
        bool Active = false;
        bool Loop = false;
        bool Paused = false;
        bool FollowsGameTime = true;
        int Group = 0;
        float Volume = 1.0f;
        float Pitch = 1.0f;
        float Gain = 0.0f; // applied at the end of the last block, ramped towards the target
        // In source frames of the clip, with a fraction, not in output frames.
        double Position = 0.0;
        int Stream = -1;
    };
    struct Stream
    {
        detail::VorbisStream Decoder;
        std::array<float, StreamFrames * 2> Frames{};
        int64_t Base = 0; // sequence index of Frames[0]
        int Count = 0;
        bool Ended = false;
    };
    std::array<Voice, MaxVoices> voices{};
    std::array<Stream, MaxStreams> streams;
    std::array<float, AudioGroupCount> settingDb{};
    std::array<float, AudioGroupCount> snapshotDb{};
    std::array<float, AudioGroupCount> snapshotTarget{};
    std::array<float, AudioGroupCount> snapshotStep{}; // dB per frame
    std::array<float, Block * 2> mix{};
    bool gamePaused = false;
    float limiterEnvelope = 0.0f;
    // Factor per output frame: after 0.15 seconds without a new peak the envelope has fallen to
    // about 37%.
    float limiterRelease = std::exp(-1.0f / (LimiterReleaseSeconds * SampleRate));
    std::atomic<uint64_t> rendered{0};
    // Generation of the last voice that ended in each slot, written by the audio thread and read
    // by the game thread.
    std::array<std::atomic<uint32_t>, MaxVoices> ended{};

    detail::CommandQueue<Command, 4096> queue;

    // Game thread mirror.
    struct Slot
    {
        uint32_t Generation = 0;
        bool Active = false;
        bool Paused = false;
        int Priority = 0;
        uint64_t Serial = 0;
        int Stream = -1;
    };
    std::array<Slot, MaxVoices> slots{};
    // The voice that holds each decoder; an entry may outlive its voice, so Play also checks that
    // the owner is alive.
    std::array<VoiceHandle, MaxStreams> streamOwners{};
    std::array<float, AudioGroupCount> groupDb{};
    uint64_t serial = 0;
    std::vector<std::shared_ptr<const AudioClip>> retained;

    // Alive means started by the game thread and not yet reported as ended. Comparing generations
    // keeps the end of an earlier voice in the slot from being taken for the end of the current
    // one.
    bool SlotAlive(uint32_t i) const
    {
        return slots[i].Active && ended[i].load(std::memory_order_acquire) != slots[i].Generation;
    }

    void Apply(const Command& c);
    // The release store pairs with the acquire load in SlotAlive; from then on the game thread may
    // give the slot to another voice.
    void EndVoice(Voice& v, uint32_t index)
    {
        v.Active = false;
        ended[index].store(v.Generation, std::memory_order_release);
    }
    bool FetchStream(Stream& s, int64_t index, bool loop, float& left, float& right);
    void MixVoice(Voice& v, uint32_t index, float* out, int frames, float targetGain);
    void AdvanceVoice(Voice& v, uint32_t index, int frames);
    void GroupGains(std::array<float, AudioGroupCount>& gains) const;
};

// Runs on the audio thread, from Render. The kinds that concern no voice are handled first,
// because their Voice field is just the default 0 and must not reach voice 0.
void AudioMixer::Impl::Apply(const Command& c)
{
    if (c.Kind == Command::Type::GamePause)
    {
        gamePaused = c.Flag;
        return;
    }
    if (c.Kind == Command::Type::GroupVolume)
    {
        settingDb[size_t(c.Group)] = c.A;
        return;
    }
    if (c.Kind == Command::Type::SnapshotTarget)
    {
        const size_t g = size_t(c.Group);
        snapshotTarget[g] = c.A;
        // At least one frame, so the division below is defined. A fade from 0 to -20 dB over 2
        // seconds moves 20 / (2 * SampleRate) dB per frame.
        const float frames = std::max(1.0f, c.B * SampleRate);
        snapshotStep[g] = std::fabs(c.A - snapshotDb[g]) / frames;
        // With no fade time the level jumps at once.
        if (c.B <= 0.0f)
            snapshotDb[g] = c.A;
        return;
    }
    Voice& v = voices[c.Voice];
    if (c.Kind == Command::Type::Start)
    {
        // The reset also puts Gain at 0, so a new voice ramps up over its first block instead of
        // starting with a click.
        v = Voice{};
        v.Clip = c.Clip;
        v.Generation = c.Generation;
        v.Active = true;
        v.Loop = c.Flag;
        v.FollowsGameTime = c.FollowsGameTime;
        v.Group = c.Group;
        v.Volume = c.A;
        v.Pitch = c.B;
        v.Stream = c.Stream;
        if (v.Stream >= 0)
        {
            Stream& s = streams[size_t(v.Stream)];
            s.Base = 0;
            s.Count = 0;
            // A stream that fails to open ends its voice at once, which lets the game thread reuse
            // the slot and the decoder.
            s.Ended = !s.Decoder.Open(c.Clip->Encoded());
            if (s.Ended)
                EndVoice(v, c.Voice);
        }
        return;
    }
    // The voice may have ended, or its slot been given to another, while the command was queued;
    // such a command is dropped.
    if (!v.Active || v.Generation != c.Generation)
        return;
    switch (c.Kind)
    {
    case Command::Type::Stop:
        EndVoice(v, c.Voice);
        break;
    case Command::Type::Volume:
        v.Volume = c.A;
        break;
    case Command::Type::Pitch:
        v.Pitch = c.A;
        break;
    case Command::Type::Loop:
        v.Loop = c.Flag;
        break;
    case Command::Type::Pause:
        v.Paused = c.Flag;
        break;
    default:
        break;
    }
}

// The frame at `index` of the stream's sequence (the stream played round and round when looping).
// Indices only grow; the frame before the newest is kept for interpolation.
bool AudioMixer::Impl::FetchStream(Stream& s, int64_t index, bool loop, float& left, float& right)
{
    // Refills until the window covers `index`; a large step can take more than one pass.
    while (index >= s.Base + s.Count)
    {
        if (s.Ended)
        {
            left = right = 0.0f;
            return false;
        }
        // Example: with Base 0 and Count 2048, asking for frame 2048 moves frame 2047 to the
        // front, sets Base to 2047 and leaves room for 2047 new frames. At steps below 1 the next
        // output frame may need frame 2047 again.
        if (s.Count > 0)
        {
            s.Frames[0] = s.Frames[size_t(s.Count - 1) * 2];
            s.Frames[1] = s.Frames[size_t(s.Count - 1) * 2 + 1];
            s.Base += s.Count - 1;
            s.Count = 1;
        }
        int got = s.Decoder.Read(s.Frames.data() + s.Count * 2, StreamFrames - s.Count);
        // Base is left alone on a rewind, so the sequence index runs on across the loop point.
        if (got == 0 && loop)
        {
            s.Decoder.Rewind();
            got = s.Decoder.Read(s.Frames.data() + s.Count * 2, StreamFrames - s.Count);
        }
        // Nothing even after a rewind, or the end of a stream that does not loop; without this
        // flag the loop would never finish.
        if (got == 0)
            s.Ended = true;
        s.Count += got;
    }
    const size_t at = size_t(index - s.Base) * 2;
    left = s.Frames[at];
    right = s.Frames[at + 1];
    return true;
}

// Adds the voice to `out`, resampled by linear interpolation, while its gain moves from the last
// applied value to `targetGain`. Streamed clips read through FetchStream, the others straight from
// their samples.
void AudioMixer::Impl::MixVoice(Voice& v, uint32_t index, float* out, int frames, float targetGain)
{
    const AudioClip& clip = *v.Clip;
    // Source frames per output frame: a clip at half the mixer's rate advances 0.5 at pitch 1.
    const double step = double(v.Pitch) * clip.SampleRate() / SampleRate;
    const int64_t length = clip.Frames();
    // Over 256 frames a change from 0 to 1 adds 1/256 per frame, so volume changes do not click.
    const float gainStep = (targetGain - v.Gain) / float(frames);
    float gain = v.Gain;
    if (v.Stream >= 0)
    {
        Stream& s = streams[size_t(v.Stream)];
        for (int i = 0; i < frames; ++i)
        {
            if (!v.Loop && v.Position >= double(length))
            {
                EndVoice(v, index);
                break;
            }
            const int64_t k = int64_t(v.Position);
            // Position 10.25 gives k = 10 and t = 0.25: three quarters of frame 10 and one quarter
            // of frame 11.
            const float t = float(v.Position - double(k));
            float l0, r0, l1, r1;
            FetchStream(s, k, v.Loop, l0, r0);
            FetchStream(s, k + 1, v.Loop, l1, r1);
            gain += gainStep;
            out[i * 2] += (l0 + (l1 - l0) * t) * gain;
            out[i * 2 + 1] += (r0 + (r1 - r0) * t) * gain;
            v.Position += step;
        }
        // The decoder can run dry before the clip's stated length, or a loop can fail to restart;
        // the voice ends once it has passed the last decoded frame.
        if (s.Ended && v.Active && int64_t(v.Position) >= s.Base + s.Count)
            EndVoice(v, index);
        v.Gain = targetGain;
        return;
    }
    const float* data = clip.Samples().data();
    const bool stereo = clip.Channels() == 2;
    for (int i = 0; i < frames; ++i)
    {
        const int64_t k = int64_t(v.Position);
        int64_t next = k + 1;
        const float t = float(v.Position - double(k));
        // After the last frame a loop blends into frame 0; otherwise -1 leaves the neighbour at
        // zero and the sound blends into silence.
        if (next >= length)
            next = v.Loop ? next - length : -1;
        float l0, r0, l1 = 0.0f, r1 = 0.0f;
        if (stereo)
        {
            l0 = data[k * 2];
            r0 = data[k * 2 + 1];
            if (next >= 0)
            {
                l1 = data[next * 2];
                r1 = data[next * 2 + 1];
            }
        }
        else
        {
            l0 = r0 = data[k];
            if (next >= 0)
                l1 = r1 = data[next];
        }
        gain += gainStep;
        out[i * 2] += (l0 + (l1 - l0) * t) * gain;
        out[i * 2 + 1] += (r0 + (r1 - r0) * t) * gain;
        v.Position += step;
        // Checked after each step so that the next pass reads inside the samples; the first read
        // is valid because Play refuses clips without frames.
        if (v.Position >= double(length))
        {
            if (!v.Loop)
            {
                EndVoice(v, index);
                break;
            }
            // Keeps the overshoot, so the loop stays in time: position 100.5 in a 100-frame clip
            // becomes 0.5. It also copes with a step longer than the clip.
            v.Position = std::fmod(v.Position, double(length));
        }
    }
    // Set exactly, so rounding in the ramp does not build up.
    v.Gain = targetGain;
}

// Moves a voice on without producing sound, for Render calls with no output buffer, so that clips
// still end or loop on time.
void AudioMixer::Impl::AdvanceVoice(Voice& v, uint32_t index, int frames)
{
    const double length = double(v.Clip->Frames());
    v.Position += double(v.Pitch) * v.Clip->SampleRate() / SampleRate * frames;
    if (v.Position >= length)
    {
        if (v.Loop)
            v.Position = std::fmod(v.Position, length);
        else
            EndVoice(v, index);
    }
}

// The setting and the snapshot add up in dB: -6 and -14 make -20 dB, a gain of 0.1. With Master at
// 0.5 the group ends at 0.05. The second loop starts at 1 so that Master is not applied to itself.
void AudioMixer::Impl::GroupGains(std::array<float, AudioGroupCount>& gains) const
{
    for (size_t g = 0; g < AudioGroupCount; ++g)
        gains[g] = DecibelsToGain(settingDb[g] + snapshotDb[g]);
    for (size_t g = 1; g < AudioGroupCount; ++g)
        gains[g] *= gains[0];
}

AudioMixer::AudioMixer() : _impl(std::make_unique<Impl>())
{
    _impl->retained.reserve(64);
}

AudioMixer::~AudioMixer() = default;

// Does not wait: when the queue is full the command is discarded and counted.
void AudioMixer::Send(const Command& command)
{
    if (!_impl->queue.Push(command))
        ++_dropped;
}

// Claims a decoder if the clip is streamed, then a voice slot, and sends Start. Returns an empty
// handle for a null or empty clip, or when no decoder or slot can be had; nothing has been changed
// by then.
VoiceHandle AudioMixer::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params)
{
    if (!clip || clip->Frames() == 0)
        return {};
    Impl& m = *_impl;
    int stream = -1;
    if (clip->IsStreamed())
    {
        for (int s = 0; s < MaxStreams && stream < 0; ++s)
            if (!m.streamOwners[size_t(s)].IsValid() || !IsAlive(m.streamOwners[size_t(s)]))
                stream = s;
        if (stream < 0)
            return {};
    }
    int chosen = -1;
    for (int i = 0; i < MaxVoices && chosen < 0; ++i)
        if (!m.SlotAlive(uint32_t(i)))
            chosen = i;
    // All slots are busy, so one is stolen: the lowest priority not above the new one, and the
    // oldest among equals. With priorities 2, 0, 0, serials 5, 9, 7 and a request of priority 1,
    // the third is taken.
    if (chosen < 0)
    {
        for (int i = 0; i < MaxVoices; ++i)
        {
            const Impl::Slot& s = m.slots[size_t(i)];
            if (s.Priority > params.Priority)
                continue;
            if (chosen < 0 || s.Priority < m.slots[size_t(chosen)].Priority ||
                (s.Priority == m.slots[size_t(chosen)].Priority && s.Serial < m.slots[size_t(chosen)].Serial))
                chosen = i;
        }
        if (chosen < 0)
            return {};
        // A stolen voice's stream decoder goes with it.
        if (m.slots[size_t(chosen)].Stream >= 0)
            m.streamOwners[size_t(m.slots[size_t(chosen)].Stream)] = {};
    }
    if (std::find(m.retained.begin(), m.retained.end(), clip) == m.retained.end())
        m.retained.push_back(clip);
    Impl::Slot& slot = m.slots[size_t(chosen)];
    // A new generation makes older handles to this slot stale. 0 is skipped on wrap-around,
    // because `ended` starts at 0 and would make the voice look finished.
    slot.Generation = slot.Generation + 1 == 0 ? 1 : slot.Generation + 1;
    slot.Active = true;
    slot.Paused = false;
    slot.Priority = params.Priority;
    slot.Serial = ++m.serial;
    slot.Stream = stream;
    const VoiceHandle handle{uint32_t(chosen), slot.Generation};
    if (stream >= 0)
        m.streamOwners[size_t(stream)] = handle;
    Command c = Command::For(Command::Type::Start, handle);
    c.Clip = clip.get();
    c.A = params.Volume;
    // Negative or NaN pitch becomes 0, which holds the position still; the mixer never plays
    // backwards.
    c.B = params.Pitch > 0.0f ? params.Pitch : 0.0f;
    c.Group = int32_t(params.Group);
    c.Stream = stream;
    c.Flag = params.Loop;
    c.FollowsGameTime = params.FollowsGameTime;
    Send(c);
    return handle;
}

// False once the slot has been given to a later voice.
bool AudioMixer::Owns(VoiceHandle voice) const
{
    return voice.IsValid() && voice.Index < uint32_t(MaxVoices) &&
           _impl->slots[voice.Index].Generation == voice.Generation;
}

bool AudioMixer::IsAlive(VoiceHandle voice) const
{
    return Owns(voice) && _impl->SlotAlive(voice.Index);
}

// Looks only at the voice's own pause; a voice held by SetGamePaused still counts as playing.
bool AudioMixer::IsPlaying(VoiceHandle voice) const
{
    return IsAlive(voice) && !_impl->slots[voice.Index].Paused;
}

// Frees the slot and decoder on the game side at once, without waiting for the audio thread. A
// Play right after may reuse them, which relies on commands being applied in the order sent.
void AudioMixer::Stop(VoiceHandle voice)
{
    if (!IsAlive(voice))
        return;
    Impl::Slot& slot = _impl->slots[voice.Index];
    slot.Active = false;
    if (slot.Stream >= 0)
        _impl->streamOwners[size_t(slot.Stream)] = {};
    Command c = Command::For(Command::Type::Stop, voice);
    Send(c);
}

void AudioMixer::SetVolume(VoiceHandle voice, float volume)
{
    if (!IsAlive(voice))
        return;
    Command c = Command::For(Command::Type::Volume, voice);
    // NaN and infinity become silence; there is no upper limit.
    c.A = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    Send(c);
}

void AudioMixer::SetPitch(VoiceHandle voice, float pitch)
{
    if (!IsAlive(voice))
        return;
    Command c = Command::For(Command::Type::Pitch, voice);
    // Non-finite values fall back to normal speed.
    c.A = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 8.0f) : 1.0f;
    Send(c);
}

void AudioMixer::SetLoop(VoiceHandle voice, bool loop)
{
    if (!IsAlive(voice))
        return;
    Command c = Command::For(Command::Type::Loop, voice);
    c.Flag = loop;
    Send(c);
}

void AudioMixer::SetPaused(VoiceHandle voice, bool paused)
{
    if (!IsAlive(voice))
        return;
    // Mirrored here so that IsPlaying answers correctly before the audio thread has seen the
    // command.
    _impl->slots[voice.Index].Paused = paused;
    Command c = Command::For(Command::Type::Pause, voice);
    c.Flag = paused;
    Send(c);
}

void AudioMixer::SetGamePaused(bool paused)
{
    Command c;
    c.Kind = Command::Type::GamePause;
    c.Flag = paused;
    Send(c);
}

// The value is also kept in groupDb for GroupVolume, since settingDb belongs to the audio thread.
void AudioMixer::SetGroupVolume(AudioGroup group, float decibels)
{
    const float db = std::isfinite(decibels) ? std::clamp(decibels, -80.0f, 20.0f) : 0.0f;
    _impl->groupDb[size_t(group)] = db;
    Command c;
    c.Kind = Command::Type::GroupVolume;
    c.Group = int32_t(group);
    c.A = db;
    Send(c);
}

float AudioMixer::GroupVolume(AudioGroup group) const
{
    return _impl->groupDb[size_t(group)];
}

// Starts a fade for each group from wherever its snapshot level is now. Group volumes set by
// SetGroupVolume are untouched and still add to it.
void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds)
{
    for (size_t g = 0; g < AudioGroupCount; ++g)
    {
        Command c;
        c.Kind = Command::Type::SnapshotTarget;
        c.Group = int32_t(g);
        c.A = std::isfinite(snapshot.VolumesDb[g]) ? std::clamp(snapshot.VolumesDb[g], -80.0f, 20.0f) : 0.0f;
        c.B = std::max(0.0f, seconds);
        Send(c);
    }
}

// "SoundVolume" also sets the UI group, so a separate "UIVolume" must be set after it to last.
// Unknown names change nothing and return false.
bool AudioMixer::SetFloat(std::string_view name, float value)
{
    if (name == "MasterVolume")
        SetGroupVolume(AudioGroup::Master, value);
    else if (name == "MusicVolume")
        SetGroupVolume(AudioGroup::Music, value);
    else if (name == "SoundVolume")
    {
        SetGroupVolume(AudioGroup::Sound, value);
        SetGroupVolume(AudioGroup::UI, value);
    }
    else if (name == "UIVolume")
        SetGroupVolume(AudioGroup::UI, value);
    else
        return false;
    return true;
}

// "SoundVolume" reads the Sound group alone; `value` is left untouched for an unknown name.
bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    if (name == "MasterVolume")
        value = GroupVolume(AudioGroup::Master);
    else if (name == "MusicVolume")
        value = GroupVolume(AudioGroup::Music);
    else if (name == "SoundVolume")
        value = GroupVolume(AudioGroup::Sound);
    else if (name == "UIVolume")
        value = GroupVolume(AudioGroup::UI);
    else
        return false;
    return true;
}

uint64_t AudioMixer::RenderedFrames() const
{
    return _impl->rendered.load(std::memory_order_relaxed);
}

// Called by the audio side for `frames` stereo frames. A null `out` still applies commands, moves
// fades and voices on and counts the frames.
void AudioMixer::Render(float* out, int frames)
{
    Impl& m = *_impl;
    Command c;
    while (m.queue.Pop(c))
        m.Apply(c);
    std::array<float, AudioGroupCount> gains;
    for (int done = 0; done < frames;)
    {
        // 600 frames are mixed as 256, 256 and 88.
        const int n = std::min(Block, frames - done);
        for (size_t g = 0; g < AudioGroupCount; ++g)
        {
            const float move = m.snapshotStep[g] * float(n);
            float& db = m.snapshotDb[g];
            // The min and max stop the fade on its target without overshooting.
            db = db < m.snapshotTarget[g] ? std::min(db + move, m.snapshotTarget[g])
                                          : std::max(db - move, m.snapshotTarget[g]);
        }
        m.GroupGains(gains);
        if (out)
            std::fill(m.mix.begin(), m.mix.begin() + n * 2, 0.0f);
        for (uint32_t i = 0; i < uint32_t(MaxVoices); ++i)
        {
            Impl::Voice& v = m.voices[i];
            // Skipped voices keep their position and gain, so they resume where they stopped.
            if (!v.Active || v.Paused || (v.FollowsGameTime && m.gamePaused))
                continue;
            if (out)
                m.MixVoice(v, i, m.mix.data(), n, v.Volume * gains[size_t(v.Group)]);
            else
                m.AdvanceVoice(v, i, n);
        }
        if (out)
        {
            float* o = out + size_t(done) * 2;
            for (int i = 0; i < n; ++i)
            {
                const float l = m.mix[size_t(i) * 2];
                const float r = m.mix[size_t(i) * 2 + 1];
                const float peak = std::max(std::fabs(l), std::fabs(r));
                // Rises to a new peak at once and falls slowly. Both channels share one envelope,
                // so limiting does not shift the stereo image.
                m.limiterEnvelope = std::max(peak, m.limiterEnvelope * m.limiterRelease);
                // The envelope is never below the current peak, so the output stays within the
                // ceiling: at twice the ceiling, both channels are halved.
                const float g =
                    m.limiterEnvelope > LimiterCeiling ? LimiterCeiling / m.limiterEnvelope : 1.0f;
                o[i * 2] = l * g;
                o[i * 2 + 1] = r * g;
            }
        }
        done += n;
    }
    m.rendered.fetch_add(uint64_t(frames), std::memory_order_relaxed);
}

} // namespace Runtime
