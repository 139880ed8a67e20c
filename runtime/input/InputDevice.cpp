/*
 * Stores a device's controls and gives access to them by path, ignoring case. Derived devices
 * declare their controls through the Add methods; values are then written by path and read back
 * from the same controls. A stick is no object of its own but six controls sharing a path prefix,
 * which SetStickValue keeps consistent with each other.
 */
#include "runtime/input/InputDevice.h"

#include <algorithm>
#include <cctype>

namespace Runtime
{

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Sizes are compared first because std::equal would otherwise read past a shorter b. The casts
    // are needed since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

InputDevice::InputDevice(std::string layout, std::string name)
    : _layout(std::move(layout)), _name(std::move(name))
{
}

bool InputDevice::MatchesLayout(std::string_view layout) const
{
    return EqualsIgnoreCase(layout, _layout);
}

InputControl* InputDevice::FindControl(std::string_view path)
{
    for (InputControl& control : _controls)
    {
        if (EqualsIgnoreCase(control.Path(), path))
        {
            return &control;
        }
    }
    return nullptr;
}

bool InputDevice::SetControlValue(std::string_view path, float value)
{
    InputControl* control = FindControl(path);
    if (control == nullptr)
    {
        return false;
    }
    control->SetValue(value);
    return true;
}

bool InputDevice::SetStickValue(std::string_view path, float x, float y)
{
    std::string base(path);
    InputControl* cx = FindControl(base + "/x");
    InputControl* cy = FindControl(base + "/y");
    // Both axes are looked up before anything is written, so a failure changes no control.
    if (cx == nullptr || cy == nullptr)
    {
        return false;
    }
    cx->SetValue(x);
    cy->SetValue(y);
    // Each half-axis takes its own side of the axis and 0 otherwise: x = -0.5 gives right 0 and
    // left 0.5. Setting both sides releases the old direction when the stick crosses over.
    SetControlValue(base + "/right", std::max(x, 0.0f));
    SetControlValue(base + "/left", std::max(-x, 0.0f));
    SetControlValue(base + "/up", std::max(y, 0.0f));
    SetControlValue(base + "/down", std::max(-y, 0.0f));
    return true;
}

float InputDevice::ControlValue(std::string_view path) const
{
    for (const InputControl& control : _controls)
    {
        if (EqualsIgnoreCase(control.Path(), path))
        {
            return control.Value();
        }
    }
    // An unknown path reads as 0, the same as a control at rest.
    return 0.0f;
}

void InputDevice::Reset()
{
    for (InputControl& control : _controls)
    {
        control.SetValue(0.0f);
    }
}

InputControl& InputDevice::AddButton(std::string path)
{
    return _controls.emplace_back(*this, std::move(path), true);
}

InputControl& InputDevice::AddAxis(std::string path)
{
    return _controls.emplace_back(*this, std::move(path), false);
}

void InputDevice::AddStick(const std::string& path)
{
    AddAxis(path + "/x");
    AddAxis(path + "/y");
    AddButton(path + "/up");
    AddButton(path + "/down");
    AddButton(path + "/left");
    AddButton(path + "/right");
}

} // namespace Runtime
