#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/Vector2.h"

#include <memory>
#include <string>

namespace Runtime
{

class InputDevice;

// Base of on-screen controls (sticks, wheels, buttons drawn on the display). Each feeds one control
// path, e.g. "<Gamepad>/leftStick" or "<Keyboard>/space", of a virtual device shared by every on-screen
// control of that layout. The device joins the input system while any such control is enabled, so
// actions bound to the path read touch input exactly as they read a real pad or keyboard.
class OnScreenControl : public Component
{
public:
    const std::string& ControlPath() const { return m_ControlPath; }
    // Sends the default value to the old control first.
    void SetControlPath(std::string path);

    void OnEnable() override;
    void OnDisable() override;

protected:
    OnScreenControl() = default;
    // A stick path takes both axes; a scalar control takes x.
    void SendValueToControl(Vector2 value);
    void SendValueToControl(float value) { SendValueToControl(Vector2(value, 0.0f)); }
    void SentDefaultValueToControl() { SendValueToControl(Vector2::Zero()); }

    std::string m_ControlPath;

private:
    void Acquire();
    void Release();

    bool _live = false;
    std::shared_ptr<InputDevice> _device;
    std::string _control;
};

} // namespace Runtime
