/*
 * Converts SDL events into InputEvents and, through the one-argument Translate, queues them on the
 * input system. Mouse positions are scaled from window units to pixels and flipped to y up, using
 * the factors stored by SetWindowSize, so that call has to come before the first pointer event and
 * again after a resize. Finger events pass through a small slot table that lasts between calls,
 * which gives a touch the same pointer id from down to up.
 */
#include "runtime/input/sdl/SdlEvents.h"

#include "runtime/input/InputSystem.h"

#include <SDL2/SDL.h>

namespace Runtime
{

// Stores how many pixels one window unit covers: a window 800 units wide with 1600 pixels gives 2.
// A zero or negative size falls back to 1 and so avoids a division by zero.
void SdlEvents::SetWindowSize(int width, int height, int pixelWidth, int pixelHeight)
{
    _pixelWidth = static_cast<float>(pixelWidth);
    _pixelHeight = static_cast<float>(pixelHeight);
    _unitsToPixelsX = width > 0 ? _pixelWidth / static_cast<float>(width) : 1.0f;
    _unitsToPixelsY = height > 0 ? _pixelHeight / static_cast<float>(height) : 1.0f;
}

// Returns the slot (0..9) holding this finger, or -1. Existing slots are searched first, so a
// finger that is already down keeps its slot even when claim is set. With all ten slots taken, a
// further finger gets -1 and its events are dropped.
int SdlEvents::FingerSlot(int64_t finger, bool claim)
{
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingerUsed[i] && _fingers[i] == finger)
            return static_cast<int>(i);
    if (!claim)
        return -1;
    for (size_t i = 0; i < _fingers.size(); ++i)
    {
        if (!_fingerUsed[i])
        {
            _fingerUsed[i] = true;
            _fingers[i] = finger;
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace
{
// SDL's KMOD_SHIFT, KMOD_CTRL and KMOD_ALT masks each cover the left and right key, so either side
// sets the flag.
uint8_t Modifiers(uint16_t mod)
{
    uint8_t m = ModifierNone;
    if (mod & KMOD_SHIFT)
        m |= ModifierShift;
    if (mod & KMOD_CTRL)
        m |= ModifierCtrl;
    if (mod & KMOD_ALT)
        m |= ModifierAlt;
    return m;
}

// SDL numbers left 1, middle 2, right 3; the result is 1 for right, 2 for middle and 0 for
// everything else.
int Button(uint8_t sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return 0;
    }
}
} // namespace

bool SdlEvents::Translate(const SDL_Event& event)
{
    InputEvent out;
    if (!Translate(event, out))
        return false;
    InputSystem::Events().Push(out);
    return true;
}

bool SdlEvents::Translate(const SDL_Event& event, InputEvent& out)
{
    out = InputEvent{};
    // Writes into out by reference. SDL's y runs down from the top, so with 1200 pixels of height
    // and a factor of 2, y = 100 becomes 1200 - 200 = 1000.
    const auto mouseAt = [&](int x, int y)
    {
        out.x = static_cast<float>(x) * _unitsToPixelsX;
        out.y = _pixelHeight - static_cast<float>(y) * _unitsToPixelsY;
    };
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        CopyInputString(out.key, event.key.keysym.sym != 0 ? SDL_GetKeyName(event.key.keysym.sym) : "");
        CopyInputString(out.code, SDL_GetScancodeName(event.key.keysym.scancode));
        out.repeat = event.key.repeat != 0;
        out.modifiers = Modifiers(event.key.keysym.mod);
        // A key with neither a key name nor a scancode name can't be identified, so it is not
        // reported.
        return out.key[0] != '\0' || out.code[0] != '\0';
    case SDL_TEXTINPUT:
        out.type = InputEventType::Text;
        CopyInputString(out.text, event.text.text);
        return true;
    case SDL_MOUSEMOTION:
        // Touches also arrive as fingers; their synthesised mouse copies would count twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        out.type = InputEventType::PointerMove;
        mouseAt(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return false;
        out.type =
            event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        out.button = Button(event.button.button);
        mouseAt(event.button.x, event.button.y);
        return true;
    case SDL_MOUSEWHEEL:
    {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return false;
        out.type = InputEventType::Wheel;
        // With a flipped wheel SDL reports the opposite sign; multiplying by -1 brings both
        // settings to the same direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.wheelX = static_cast<float>(event.wheel.x) * flip;
        out.wheelY = static_cast<float>(event.wheel.y) * flip;
        int x = 0;
        int y = 0;
        // The x and y of a wheel event are scroll amounts, so the pointer position is asked for
        // separately.
        SDL_GetMouseState(&x, &y);
        mouseAt(x, y);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    {
        // Only a touch going down may claim a slot. Motion or release of a finger that holds none
        // yields -1 and is ignored.
        const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (slot < 0)
            return false;
        out.type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                   : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                : InputEventType::PointerMove;
        out.pointerId = slot + 1;
        // Fingers come normalised over the window, y down.
        out.x = event.tfinger.x * _pixelWidth;
        out.y = (1.0f - event.tfinger.y) * _pixelHeight;
        // The slot is freed only after the pointer id has been written, so the release still
        // carries the id of its press. The next new finger may then reuse it.
        if (event.type == SDL_FINGERUP)
            _fingerUsed[static_cast<size_t>(slot)] = false;
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        {
            out.type = event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? InputEventType::FocusLost
                                                                        : InputEventType::FocusGained;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace Runtime
