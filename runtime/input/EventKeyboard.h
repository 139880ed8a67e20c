#pragma once

#include "runtime/input/VirtualKeyboard.h"

namespace Runtime
{

// The keyboard the input actions bind to ("<Keyboard>/w"), fed from the input system's event stream:
// each frame's KeyDown / KeyUp events set its controls, and losing window focus releases every key.
// The window's keys and synthesised ones (headless runs, scripts) drive it alike. It maps the physical
// key when the event names one, else the key's name, so WASD stays where it is on any layout.
class EventKeyboard final : public VirtualKeyboard
{
public:
    EventKeyboard() : VirtualKeyboard("Keyboard") {}

    void Update() override;

    // The control path for a key name ("W" -> "w", "Up" -> "upArrow", "Return" -> "enter"), or "" when
    // no control has it. Names compare case-insensitively.
    static const char* ControlPath(std::string_view keyName);
};

} // namespace Runtime
