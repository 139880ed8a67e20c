#pragma once

#include "runtime/audio/AudioGroup.h"
#include "runtime/audio/IAudioMixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Runtime
{

class AudioClip;

// One playing sound on the mixer; reads as not playing once the sound ended or the voice was taken.
struct VoiceHandle
{
    uint32_t Index = UINT32_MAX;
    uint32_t Generation = 0;
    bool IsValid() const { return Index != UINT32_MAX; }
};

struct VoiceParams
{
    float Volume = 1.0f; // linear
    float Pitch = 1.0f;  // playback rate; 2 is an octave up
    bool Loop = false;
    AudioGroup Group = AudioGroup::Sound;
    // When every voice is busy a new sound takes the voice of the lowest priority at or below its
    // own (the oldest of equals); higher keeps its voice.
    int Priority = 128;
    // Sounds of the game world stop while the game is paused; music and interface sounds do not.
    bool FollowsGameTime = true;
};

// Our mixer: 48 kHz stereo float, a fixed pool of voices, groups Master -> Music / Sound / UI with
// volumes in dB, snapshots with timed transitions, and a peak limiter on the master.
//
// Threads: everything but Render is for the game thread, which never waits on the audio thread:
// commands go through a lock-free queue that Render drains. Render runs on the audio thread (the
// device callback) or, offline, on the game thread; it allocates nothing, takes no lock, logs nothing.
//
// Exposed parameters (IAudioMixer, in dB): "MasterVolume", "MusicVolume", "SoundVolume" (the Sound
// and UI groups: the player's sound setting covers interface sounds too) and "UIVolume". They add to
// the snapshot's level of each group.
class AudioMixer final : public IAudioMixer
{
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    static constexpr int MaxVoices = 64;
    static constexpr int MaxStreams = 4;
    // Peak level the limiter holds the master to (-1 dBFS).
    static constexpr float LimiterCeiling = 0.891f;

    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // An invalid handle when no voice could be had (all busy with higher priorities, or no free
    // stream decoder for a streamed clip) or the clip is empty.
    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params);
    void Stop(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    void SetPaused(VoiceHandle voice, bool paused);
    // Started, not stopped, not paused and not yet ended.
    bool IsPlaying(VoiceHandle voice) const;
    // The sound still holds its voice (paused counts).
    bool IsAlive(VoiceHandle voice) const;

    void SetGamePaused(bool paused);
    void SetGroupVolume(AudioGroup group, float decibels);
    float GroupVolume(AudioGroup group) const;
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);

    bool SetFloat(std::string_view name, float value) override;
    bool GetFloat(std::string_view name, float& value) const override;

    // Commands refused because the queue was full (the audio thread stalled).
    size_t DroppedCommands() const { return _dropped; }

    // Audio thread: `frames` interleaved stereo frames into `out` (overwritten). With a null `out`
    // time moves on without mixing (a run with no one to hear it): sounds end and loops go round,
    // but streamed music is not decoded, so such a mixer must not later render for real.
    void Render(float* out, int frames);
    uint64_t RenderedFrames() const;

private:
    struct Impl;
    struct Command;
    void Send(const Command& command);
    bool Owns(VoiceHandle voice) const;

    std::unique_ptr<Impl> _impl;
    size_t _dropped = 0;
};

} // namespace Runtime
