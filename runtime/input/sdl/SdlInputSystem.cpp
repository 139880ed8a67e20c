/*
 * Connects a window's SDL events to the input system and manages the connected game controllers.
 * Once Attach has subscribed, HandleEvent sends device changes to AddController and
 * RemoveController and passes the rest to the SdlEvents translator. The rumble device follows the
 * pads as they come and go, and OnFrameBegin advances its pattern. Detach undoes all of this and
 * runs from both OnShutdown and the destructor.
 */
#include "runtime/input/sdl/SdlInputSystem.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/EventKeyboard.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/TextInput.h"
#include "runtime/input/sdl/SdlGamepad.h"
#include "runtime/input/sdl/SdlRumble.h"
#include "runtime/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Runtime
{

SdlInputSystem::SdlInputSystem() : _rumble(std::make_shared<SdlRumble>()) {}

const std::shared_ptr<EventKeyboard>& SdlInputSystem::Keyboard() const
{
    return InputSystem::Keyboard();
}

SdlInputSystem::~SdlInputSystem()
{
    Detach();
}

void SdlInputSystem::OnStart(Engine& engine)
{
    if (engine.Options().headless)
        return;
    if (Window* window = Window::Current())
        Attach(*window);
    else
        Log::Warning("SdlInputSystem: no window; keyboard and game-pads stay unplugged");
}

bool SdlInputSystem::Attach(Window& window)
{
    // A live subscription is the mark of being attached, so a second call changes nothing, even
    // when given another window.
    if (_events.IsActive())
        return true;
    // Failure here is only logged, since keyboard, mouse and touch work without controllers. The
    // flag makes sure Detach quits the subsystem only if this call started it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        _controllersInitialised = true;
    else
        Log::Warning(std::string("SdlInputSystem: no game controllers: ") + SDL_GetError());
    Haptics::SetDevice(_rumble);
    _window = &window;
    _translate.SetWindowSize(window.Width(), window.Height(), window.PixelWidth(), window.PixelHeight());
    // SDL starts with text input on; typed text should only arrive while a field has focus.
    if (TextInput::Active())
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    TextInput::SetHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
    // The callback captures this, so the subscription must end before the object does; the
    // destructor sees to that through Detach.
    _events = window.EventReceived().SubscribeScoped([this](const SDL_Event& event) { HandleEvent(event); });
    // Pads already plugged in announce themselves as added devices at the next pump.
    return true;
}

void SdlInputSystem::Detach()
{
    // Makes repeated calls harmless, such as OnShutdown followed by the destructor.
    if (!_events.IsActive() && !_controllersInitialised)
        return;
    // Unsubscribing comes first, so no event can add a pad or use the window during the teardown
    // below.
    _events.Reset();
    _window = nullptr;
    TextInput::SetHooks({}, {});
    for (const auto& gamepad : _gamepads)
        InputSystem::RemoveDevice(*gamepad);
    // Dropping the pads comes before SDL_QuitSubSystem, because destroying an SdlGamepad closes
    // its SDL controller.
    _gamepads.clear();
    _rumble->SetGamepad({});
    // If another haptic device has been installed in the meantime, it stays.
    if (&Haptics::Device() == _rumble.get())
        Haptics::SetDevice(nullptr);
    if (_controllersInitialised)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        _controllersInitialised = false;
    }
}

void SdlInputSystem::OnFrameBegin()
{
    if (_rumble->Playing())
        _rumble->Tick(SDL_GetTicks64());
}

void SdlInputSystem::OnShutdown()
{
    Detach();
}

void SdlInputSystem::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        AddController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemoveController(event.cdevice.which);
        break;
    case SDL_WINDOWEVENT:
        // The new size is stored before any later mouse event is converted, otherwise positions
        // would use the old scale.
        if (_window && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            _translate.SetWindowSize(_window->Width(), _window->Height(), _window->PixelWidth(),
                                     _window->PixelHeight());
        _translate.Translate(event);
        break;
    default:
        _translate.Translate(event);
        break;
    }
}

// An added event carries a device index, while a removed event carries an instance id. The index
// is turned into an instance id first, so a pad that is already open is not added twice.
void SdlInputSystem::AddController(int deviceIndex)
{
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const auto& gamepad : _gamepads)
    {
        if (gamepad->InstanceId() == id)
            return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
    {
        Log::Warning(std::string("SdlInputSystem: cannot open game controller: ") + SDL_GetError());
        return;
    }
    auto gamepad = std::make_shared<SdlGamepad>(controller);
    Log::Info("SdlInputSystem: game-pad connected: " + gamepad->Name());
    _gamepads.push_back(gamepad);
    InputSystem::ConnectController(gamepad);
    _rumble->SetGamepad(gamepad);
}

void SdlInputSystem::RemoveController(int instanceId)
{
    auto it = std::find_if(_gamepads.begin(), _gamepads.end(),
                           [&](const auto& gamepad) { return gamepad->InstanceId() == instanceId; });
    if (it == _gamepads.end())
        return;
    Log::Info("SdlInputSystem: game-pad disconnected: " + (*it)->Name());
    // This copy keeps the pad alive after the erase, as DisconnectController still needs it.
    const std::shared_ptr<SdlGamepad> gone = *it;
    _gamepads.erase(it);
    InputSystem::DisconnectController(*gone);
    // Rumble goes to the most recently connected pad that remains: with A, B and C connected,
    // removing C selects B, and removing A keeps C.
    _rumble->SetGamepad(_gamepads.empty() ? std::weak_ptr<SdlGamepad>()
                                          : std::weak_ptr<SdlGamepad>(_gamepads.back()));
}

} // namespace Runtime
