#pragma once

#include "runtime/input/InputEvent.h"

#include <array>
#include <cstdint>

union SDL_Event;

namespace Runtime
{

// Turns SDL's keyboard, text, mouse, finger and window-focus events into the input system's events:
// key and physical-key names as SDL spells them, pointer positions in pixels from the bottom left,
// fingers numbered 1.. while they touch (SDL's own finger ids are arbitrary).
class SdlEvents
{
public:
    // The window's size in screen units and in pixels (mouse events come in units, y down).
    void SetWindowSize(int width, int height, int pixelWidth, int pixelHeight);

    // Pushes what the event means to InputSystem::Events(); false when it carries no input.
    bool Translate(const SDL_Event& event);
    // The same, written to `out` instead of queued.
    bool Translate(const SDL_Event& event, InputEvent& out);

private:
    int FingerSlot(int64_t finger, bool claim);

    float _unitsToPixelsX = 1.0f;
    float _unitsToPixelsY = 1.0f;
    float _pixelWidth = 0.0f;
    float _pixelHeight = 0.0f;
    // SDL finger id per pointer id - 1; 0 free.
    std::array<int64_t, 10> _fingers{};
    std::array<bool, 10> _fingerUsed{};
};

} // namespace Runtime
