#pragma once

#include "runtime/platform/Result.h"

#include <string>
#include <string_view>

namespace Runtime
{

// A binding path such as "<Keyboard>/w" or "<Gamepad>/leftStick/x": the device layout between the
// angle brackets, then the control's path inside the device.
struct InputControlPath
{
    std::string layout;
    std::string control;

    // Fails (with a reason) when the text is not of the form "<Layout>/control[/child...]".
    static Result<InputControlPath> Parse(std::string_view text);
};

} // namespace Runtime
