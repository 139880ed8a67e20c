#pragma once

#include "runtime/input/InputControl.h"

#include <deque>
#include <string>
#include <string_view>

namespace Runtime
{

// A source of input with named controls. Actions bind to a device by its layout name
// ("<Keyboard>/w" binds every device whose layout is "Keyboard") and to a control by its path.
// Real devices override Update() to pull their state once per frame; virtual devices are fed
// directly through SetControlValue by tests, scripts, the autopilot or on-screen controls.
class InputDevice
{
public:
    InputDevice(std::string layout, std::string name);
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    const std::string& Layout() const { return _layout; }
    const std::string& Name() const { return _name; }

    // Whether its d-pad, stick and face buttons move through the interface (a player's pad does; the
    // devices on-screen controls or an autopilot feed do not).
    bool NavigatesInterface() const { return _navigatesInterface; }
    void SetNavigatesInterface(bool value) { _navigatesInterface = value; }

    // Called by the input system at the start of every frame, before actions are evaluated.
    virtual void Update() {}

    // Layout and control names compare case-insensitively, as binding paths do.
    bool MatchesLayout(std::string_view layout) const;
    InputControl* FindControl(std::string_view path);
    const std::deque<InputControl>& Controls() const { return _controls; }

    // Returns false when the device has no such control.
    bool SetControlValue(std::string_view path, float value);
    // Sets "<path>/x" and "<path>/y" and the derived half-axis buttons of a stick.
    bool SetStickValue(std::string_view path, float x, float y);
    float ControlValue(std::string_view path) const;
    // Every control back to 0.
    void Reset();

protected:
    InputControl& AddButton(std::string path);
    InputControl& AddAxis(std::string path);
    // A 2D stick: axes "<path>/x", "<path>/y" and buttons "<path>/up", "down", "left", "right".
    void AddStick(const std::string& path);

private:
    std::string _layout;
    std::string _name;
    // A deque keeps control addresses stable; bindings hold pointers to them.
    std::deque<InputControl> _controls;
    bool _navigatesInterface = true;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace Runtime
