/*
 * Mirrors one SDL game controller into the controls that VirtualGamepad created. Update polls the
 * current SDL state and writes each control by path, without going through events. The object owns
 * the controller handle from construction to destruction, and Rumble drives the motors through the
 * same handle.
 */
#include "runtime/input/sdl/SdlGamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Runtime
{

namespace
{
float Axis(SDL_GameController* c, SDL_GameControllerAxis axis)
{
    // −32768..32767: divide by the positive end and clamp, so both extremes read ±1.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f, -1.0f, 1.0f);
}

float Button(SDL_GameController* c, SDL_GameControllerButton button)
{
    return SDL_GameControllerGetButton(c, button) ? 1.0f : 0.0f;
}

struct ButtonPath
{
    SDL_GameControllerButton button;
    const char* path;
};
// The paths must match the names VirtualGamepad registers. The d-pad and the triggers are absent
// because Update writes them as a stick and as analogue values.
constexpr ButtonPath BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, "buttonSouth"},
    {SDL_CONTROLLER_BUTTON_B, "buttonEast"},
    {SDL_CONTROLLER_BUTTON_X, "buttonWest"},
    {SDL_CONTROLLER_BUTTON_Y, "buttonNorth"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rightShoulder"},
    {SDL_CONTROLLER_BUTTON_START, "start"},
    {SDL_CONTROLLER_BUTTON_BACK, "select"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "leftStickPress"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "rightStickPress"},
};
} // namespace

// SDL may return null for the name, which a std::string cannot be built from, hence the fallback.
// The instance id is read once here and later matches the pad to its removal event.
SdlGamepad::SdlGamepad(_SDL_GameController* controller)
    : VirtualGamepad(SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "Gamepad"),
      _controller(controller), _instanceId(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)))
{
}

SdlGamepad::~SdlGamepad()
{
    SDL_GameControllerClose(_controller);
}

void SdlGamepad::Update()
{
    SDL_GameController* c = _controller;
    // SDL's stick y grows downwards, so it is negated to make up positive.
    SetStickValue("leftStick", Axis(c, SDL_CONTROLLER_AXIS_LEFTX), -Axis(c, SDL_CONTROLLER_AXIS_LEFTY));
    SetStickValue("rightStick", Axis(c, SDL_CONTROLLER_AXIS_RIGHTX), -Axis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    // Right minus left gives -1, 0 or 1; opposite directions held together cancel to 0.
    SetStickValue("dpad",
                  Button(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - Button(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                  Button(c, SDL_CONTROLLER_BUTTON_DPAD_UP) - Button(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    // Triggers rest at 0 and reach 32767 fully pulled.
    SetControlValue("leftTrigger", std::max(0.0f, Axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    SetControlValue("rightTrigger", std::max(0.0f, Axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    for (const ButtonPath& b : BUTTONS)
        SetControlValue(b.path, Button(c, b.button));
}

bool SdlGamepad::Rumble(float low, float high, uint32_t milliseconds)
{
    // The clamp comes before the cast because converting a float outside the Uint16 range is
    // undefined. A value of 0.5 gives 32767.5, which truncates to 32767.
    const auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    return SDL_GameControllerRumble(_controller, motor(low), motor(high), milliseconds) == 0;
}

} // namespace Runtime
