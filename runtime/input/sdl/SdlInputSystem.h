#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/IEngineSystem.h"
#include "runtime/input/sdl/SdlEvents.h"

#include <memory>
#include <vector>

union SDL_Event;

namespace Runtime
{

class SdlGamepad;
class EventKeyboard;
class SdlRumble;
class Window;

// Real input for a windowed run: keyboard, text, mouse, finger and focus events go into the input
// system's event stream (which feeds its keyboard device and the interface), and every game controller SDL
// knows (its built-in mapping database, plus SDL_GAMECONTROLLERCONFIG), added to and removed from the input
// system as they are plugged in and out. It also makes the pad connected last the haptic device, and
// turns SDL's text input on only while a text field asks for it.
// Add it after the RenderSystem (which opens the window and pumps its events) and before the
// InputSystem, so actions read this frame's keys. Headless engines get no devices from it.
class SdlInputSystem final : public IEngineSystem
{
public:
    SdlInputSystem();
    ~SdlInputSystem() override;

    void OnStart(Engine& engine) override;
    void OnFrameBegin() override;
    void OnShutdown() override;

    // Starts listening to the window's events (OnStart does this with the current window).
    bool Attach(Window& window);
    void Detach();

    // The input system's keyboard, which these events feed.
    const std::shared_ptr<EventKeyboard>& Keyboard() const;
    const std::vector<std::shared_ptr<SdlGamepad>>& Gamepads() const { return _gamepads; }
    const std::shared_ptr<SdlRumble>& Rumble() const { return _rumble; }

private:
    void HandleEvent(const SDL_Event& event);
    void AddController(int deviceIndex);
    void RemoveController(int instanceId);

    SdlEvents _translate;
    Window* _window = nullptr;
    std::vector<std::shared_ptr<SdlGamepad>> _gamepads;
    std::shared_ptr<SdlRumble> _rumble;
    ScopedSubscription _events;
    bool _controllersInitialised = false;
};

} // namespace Runtime
