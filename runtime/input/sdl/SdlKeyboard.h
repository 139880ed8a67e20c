#pragma once

#include "runtime/input/VirtualKeyboard.h"

union SDL_Event;

namespace Runtime
{

// The real keyboard: SDL key events set the controls of a VirtualKeyboard by physical key position
// (scancode), so "<Keyboard>/w" is the key left of "e" on any layout. Losing window focus releases
// every key, so nothing stays held while the player is elsewhere.
class SdlKeyboard final : public VirtualKeyboard
{
public:
    SdlKeyboard() : VirtualKeyboard("Keyboard") {}

    // True when the event was a key or focus change it used.
    bool HandleEvent(const SDL_Event& event);
    // The control path of an SDL scancode ("w", "space", "leftArrow"), or "" for keys without one.
    static const char* ControlPath(int scancode);
};

} // namespace Runtime
