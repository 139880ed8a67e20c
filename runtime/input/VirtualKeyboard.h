#pragma once

#include "runtime/input/InputDevice.h"

namespace Runtime
{

// A keyboard fed by control path ("w", "space", "upArrow"...). The real keyboard derives from it and
// fills the same controls from window events; headless runs and tests press keys directly.
class VirtualKeyboard : public InputDevice
{
public:
    explicit VirtualKeyboard(std::string name = "Keyboard");

    bool Press(std::string_view key) { return SetControlValue(key, 1.0f); }
    bool Release(std::string_view key) { return SetControlValue(key, 0.0f); }
};

} // namespace Runtime
