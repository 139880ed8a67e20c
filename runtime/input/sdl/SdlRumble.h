#pragma once

#include "runtime/platform/IHapticDevice.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Runtime
{

class SdlGamepad;

// One step of a rumble pattern: both motors (0..1) for a time, then a pause.
struct RumblePulse
{
    float low;
    float high;
    uint32_t milliseconds;
    uint32_t pauseMilliseconds;
};

// The haptic facility on a game-pad's rumble motors: each of the seven feedback kinds plays as a
// short pattern on the pad connected last. A new kind replaces the pattern that is playing.
class SdlRumble final : public IHapticDevice
{
public:
    bool CanVibrate() const override;
    void Play(HapticKind kind) override;

    static std::span<const RumblePulse> Pattern(HapticKind kind);
    // The motors' amplitudes times the haptic strength (0..1); timing unchanged.
    static RumblePulse Scaled(const RumblePulse& pulse, float strength);

    // The pad that plays; none silences the device.
    void SetGamepad(std::weak_ptr<SdlGamepad> gamepad);
    // Starts the pattern's next pulse when the current one is over; call every frame.
    void Tick(uint64_t nowMilliseconds);
    bool Playing() const { return !_pattern.empty(); }

private:
    void StartPulse(uint64_t now);

    std::weak_ptr<SdlGamepad> _gamepad;
    std::span<const RumblePulse> _pattern;
    size_t _next = 0;
    uint64_t _nextAt = 0;
};

} // namespace Runtime
