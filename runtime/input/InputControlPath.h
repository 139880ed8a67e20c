#pragma once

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

    // False (with a reason) when the text is not of the form "<Layout>/control[/child...]".
    static bool TryParse(std::string_view text, InputControlPath& path, std::string& error);
};

} // namespace Runtime
