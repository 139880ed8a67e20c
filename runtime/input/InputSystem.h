#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/IEngineSystem.h"
#include "runtime/input/InputDevice.h"
#include "runtime/input/InputEventQueue.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Runtime
{

class InputAction;
class EventKeyboard;

// The process-wide input state: the connected devices and the enabled actions. Plugged into the
// engine, it updates the devices and evaluates every enabled action at the start of each frame, so
// every read within one frame sees the same values. Main thread only.
class InputSystem final : public IEngineSystem
{
public:
    // Plugs in the keyboard fed from the event stream (windowed and headless alike).
    void OnStart(Engine&) override;
    void OnFrameBegin() override { Update(); }
    void OnShutdown() override;

    // Key, text, pointer and focus events: Push any time; each Update makes the pending ones the
    // frame's events before the devices update.
    static InputEventQueue& Events();
    // The keyboard device fed from Events().
    static const std::shared_ptr<EventKeyboard>& Keyboard();

    // Devices are bound by every enabled action from the next update on.
    static void AddDevice(std::shared_ptr<InputDevice> device);
    template <typename T, typename... Args> static std::shared_ptr<T> AddDevice(Args&&... args)
    {
        static_assert(std::is_base_of_v<InputDevice, T>);
        auto device = std::make_shared<T>(std::forward<Args>(args)...);
        AddDevice(device);
        return device;
    }
    static void RemoveDevice(const InputDevice& device);
    static void RemoveAllDevices();
    static const std::vector<std::shared_ptr<InputDevice>>& Devices();
    // A player's game controller plugged in or out while the game runs: added or removed like any
    // device (bound by actions from the next update), and announced so the game can say so.
    static void ConnectController(std::shared_ptr<InputDevice> device);
    static void DisconnectController(const InputDevice& device);
    static Event<const InputDevice&>& ControllerConnected();
    static Event<const InputDevice&>& ControllerDisconnected();

    // The first device of that layout ("Keyboard", "Gamepad"), or null.
    static InputDevice* FindDevice(std::string_view layout);

    // Starts the frame's events, updates devices, then enabled actions in the order they were enabled.
    // Handlers of action events run inside and may enable or disable actions.
    static void Update();
    // Counts updates; an action's "this frame" reads compare against it.
    static uint64_t UpdateCount();
    // Changes whenever a device comes or goes, so actions bind again.
    static uint64_t DevicesVersion();

private:
    friend class InputAction;
    static void Register(InputAction& action);
    static void Unregister(InputAction& action);
};

} // namespace Runtime
