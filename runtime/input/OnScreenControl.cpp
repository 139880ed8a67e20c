/*
 * Connects on-screen controls to virtual devices that are shared by layout and counted by user.
 * Enabling a control parses its path and acquires the device, which is created and added to the
 * input system for the first user. Disabling sends zero and then releases, and the last release
 * removes the device again.
 */
#include "runtime/input/OnScreenControl.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/input/InputControlPath.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"

#include <vector>

namespace Runtime
{
namespace
{

struct SharedDevice
{
    std::string layout;
    std::shared_ptr<InputDevice> device;
    // Controls holding the device; the entry is erased when this reaches 0.
    int users = 0;
};

std::vector<SharedDevice>& SharedDevices()
{
    static std::vector<SharedDevice> devices;
    return devices;
}

std::shared_ptr<InputDevice> AcquireDevice(const std::string& layout)
{
    for (SharedDevice& shared : SharedDevices())
    {
        if (EqualsIgnoreCase(shared.layout, layout))
        {
            ++shared.users;
            return shared.device;
        }
    }
    std::shared_ptr<InputDevice> device;
    if (EqualsIgnoreCase(layout, "Gamepad"))
    {
        device = std::make_shared<VirtualGamepad>("OnScreenGamepad");
    }
    else if (EqualsIgnoreCase(layout, "Keyboard"))
    {
        device = std::make_shared<VirtualKeyboard>("OnScreenKeyboard");
    }
    else
    {
        return nullptr;
    }
    // A touch steering wheel is not a d-pad for the menus.
    device->SetNavigatesInterface(false);
    InputSystem::AddDevice(device);
    // The caller that caused the device to be made is its first user.
    SharedDevices().push_back({layout, device, 1});
    return device;
}

void ReleaseDevice(const std::shared_ptr<InputDevice>& device)
{
    auto& devices = SharedDevices();
    for (size_t i = 0; i < devices.size(); ++i)
    {
        // The order of the tests matters: the count goes down only for the matching entry.
        if (devices[i].device == device && --devices[i].users == 0)
        {
            InputSystem::RemoveDevice(*device);
            devices.erase(devices.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

} // namespace

void OnScreenControl::SetControlPath(std::string path)
{
    // Must come before Release, because nothing is sent once _device is null, and before the path
    // changes, so that zero reaches the old control.
    SentDefaultValueToControl();
    Release();
    m_ControlPath = std::move(path);
    // While disabled only the path is stored, and OnEnable acquires the device later.
    if (_live)
    {
        Acquire();
    }
}

void OnScreenControl::OnEnable()
{
    _live = true;
    Acquire();
}

void OnScreenControl::OnDisable()
{
    // A control that goes away mid-touch must not leave the input held.
    SentDefaultValueToControl();
    Release();
    _live = false;
}

void OnScreenControl::Acquire()
{
    // Returning when a device is already held keeps this control from being counted twice. An
    // empty path leaves the control unbound without a warning.
    if (_device != nullptr || m_ControlPath.empty())
    {
        return;
    }
    const Result<InputControlPath> path = InputControlPath::Parse(m_ControlPath);
    if (!path)
    {
        Log::Warning("on-screen control \"" + GetGameObject().Name() + "\": " + path.Error());
        return;
    }
    _device = AcquireDevice(path->layout);
    if (_device == nullptr)
    {
        Log::Warning("on-screen control \"" + GetGameObject().Name() + "\": no on-screen device for <" +
                     path->layout + ">");
        return;
    }
    _control = path->control;
}

void OnScreenControl::Release()
{
    if (_device != nullptr)
    {
        ReleaseDevice(_device);
        _device.reset();
    }
}

void OnScreenControl::SendValueToControl(Vector2 value)
{
    if (_device == nullptr)
    {
        return;
    }
    // The stick form is tried first; if the device refuses it, x alone goes to the scalar control.
    // The warning appears only when both refuse.
    if (!_device->SetStickValue(_control, value.x, value.y) && !_device->SetControlValue(_control, value.x))
    {
        Log::Warning("on-screen control \"" + GetGameObject().Name() + "\": the device has no control \"" +
                     _control + "\"");
    }
}

} // namespace Runtime
