/*
 * Plays haptic feedback as timed pulses on a pad's motors. Play selects a static pattern and
 * starts its first pulse at once; Tick starts each following pulse when its time has come. The pad
 * is held weakly, so the device never keeps a disconnected one alive, and an empty pattern means
 * there is nothing left to start.
 */
#include "runtime/input/sdl/SdlRumble.h"

#include "runtime/input/sdl/SdlGamepad.h"

#include <SDL2/SDL.h>

namespace Runtime
{

namespace
{
// Taps for selections and impacts, rhythms for outcomes: success two quick rising taps, warning two
// even knocks, failure three heavy ones.
constexpr RumblePulse SELECTION[] = {{0.15f, 0.25f, 25, 0}};
// Fields are low motor, high motor, duration and pause. Here the second pulse is due 60 + 70 = 130
// ms after the first starts.
constexpr RumblePulse SUCCESS[] = {{0.2f, 0.4f, 60, 70}, {0.4f, 0.7f, 90, 0}};
constexpr RumblePulse WARNING[] = {{0.5f, 0.4f, 110, 90}, {0.5f, 0.4f, 110, 0}};
constexpr RumblePulse FAILURE[] = {{0.8f, 0.6f, 120, 70}, {0.8f, 0.6f, 120, 70}, {1.0f, 0.8f, 160, 0}};
constexpr RumblePulse LIGHT_IMPACT[] = {{0.25f, 0.3f, 40, 0}};
constexpr RumblePulse MEDIUM_IMPACT[] = {{0.55f, 0.55f, 70, 0}};
constexpr RumblePulse HEAVY_IMPACT[] = {{1.0f, 1.0f, 120, 0}};
} // namespace

std::span<const RumblePulse> SdlRumble::Pattern(HapticKind kind)
{
    switch (kind)
    {
    case HapticKind::Selection:
        return SELECTION;
    case HapticKind::Success:
        return SUCCESS;
    case HapticKind::Warning:
        return WARNING;
    case HapticKind::Failure:
        return FAILURE;
    case HapticKind::LightImpact:
        return LIGHT_IMPACT;
    case HapticKind::MediumImpact:
        return MEDIUM_IMPACT;
    case HapticKind::HeavyImpact:
        return HEAVY_IMPACT;
    }
    return {};
}

RumblePulse SdlRumble::Scaled(const RumblePulse& pulse, float strength)
{
    return {pulse.low * strength, pulse.high * strength, pulse.milliseconds, pulse.pauseMilliseconds};
}

bool SdlRumble::CanVibrate() const
{
    return !_gamepad.expired();
}

void SdlRumble::SetGamepad(std::weak_ptr<SdlGamepad> gamepad)
{
    // Changing to another live pad keeps the pattern, so its remaining pulses play there; without
    // a pad it is dropped.
    _gamepad = std::move(gamepad);
    if (_gamepad.expired())
        _pattern = {};
}

void SdlRumble::Play(HapticKind kind)
{
    if (_gamepad.expired())
        return;
    _pattern = Pattern(kind);
    _next = 0;
    StartPulse(SDL_GetTicks64());
}

void SdlRumble::Tick(uint64_t now)
{
    if (!_pattern.empty() && now >= _nextAt)
        StartPulse(now);
}

void SdlRumble::StartPulse(uint64_t now)
{
    auto gamepad = _gamepad.lock();
    if (!gamepad || _next >= _pattern.size())
    {
        _pattern = {};
        return;
    }
    // The strength is read for each pulse, so a change takes effect from the next one.
    const RumblePulse pulse = Scaled(_pattern[_next++], Haptics::Strength());
    gamepad->Rumble(pulse.low, pulse.high, pulse.milliseconds);
    // Timed from the actual start, so a late frame delays the following pulses and does not bunch
    // them together.
    _nextAt = now + pulse.milliseconds + pulse.pauseMilliseconds;
    // Cleared as soon as the last pulse has started: Playing() turns false while the motors still
    // run, and SDL ends the rumble after the given duration.
    if (_next >= _pattern.size())
        _pattern = {};
}

} // namespace Runtime
