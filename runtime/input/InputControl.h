#pragma once

#include <string>

namespace Runtime
{

class InputDevice;

// One scalar control of a device: a key, a button, a trigger, or one axis of a stick.
// Buttons read 0 or 1 (analogue buttons anything between), axes -1..1. Sticks are exposed as
// "leftStick/x" and "leftStick/y" plus the half-axis buttons "leftStick/up" etc.
class InputControl
{
public:
    InputControl(InputDevice& device, std::string path, bool isButton)
        : _device(&device), _path(std::move(path)), _isButton(isButton)
    {
    }

    // Path inside the device, e.g. "w" or "leftStick/x".
    const std::string& Path() const { return _path; }
    InputDevice& Device() const { return *_device; }
    bool IsButton() const { return _isButton; }
    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

private:
    InputDevice* _device;
    std::string _path;
    bool _isButton;
    float _value = 0.0f;
};

} // namespace Runtime
