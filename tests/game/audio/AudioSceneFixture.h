#pragma once

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// A headless engine whose sound is captured, frames of 1/64 s (times add up exactly), and clips
// of a constant value, so the captured level reads back the volume a sound plays at.
class AudioSceneFixture : public ::testing::Test
{
protected:
    static constexpr double Frame = 1.0 / 64.0;

    AudioSceneFixture() { Runtime::Time::SetTimeScale(1.0f); }
    ~AudioSceneFixture() override { Runtime::Time::SetTimeScale(1.0f); }

    static std::shared_ptr<const Runtime::AudioClip> Constant(float value, float seconds,
                                                              const char* name = "dc")
    {
        return Runtime::AudioClip::FromSamples(name, 48000, 1,
                                               std::vector<float>(size_t(seconds * 48000.0f), value));
    }

    void Frames(int count) { engine.RunFrames(count); }
    // The left channel's last sample: the sum of what plays, at the gains of the end of the frame.
    float Level() const
    {
        const std::vector<float>& captured = audio.Captured();
        return captured.size() >= 2 ? captured[captured.size() - 2] : 0.0f;
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = Frame}};
    Runtime::AudioSystem& audio =
        engine.AddSystem<Runtime::AudioSystem>(Runtime::AudioSystem::Output::Capture);
};
