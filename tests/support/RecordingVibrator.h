#pragma once

#include "runtime/platform/IHapticDevice.h"

#include <vector>

// A haptic device that can vibrate and keeps every pattern it was asked to play.
class RecordingVibrator final : public Runtime::IHapticDevice
{
public:
    bool CanVibrate() const override { return true; }
    void Play(Runtime::HapticKind kind) override { Played.push_back(kind); }
    std::vector<Runtime::HapticKind> Played;
};
