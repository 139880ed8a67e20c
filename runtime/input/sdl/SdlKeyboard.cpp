/*
 * Turns SDL key events into button values on the keyboard's controls. HandleEvent looks up the
 * scancode with ControlPath and writes 1 or 0 to the control of that path; losing focus resets the
 * device instead. Letters, digits and function keys are found by offset into arrays, other keys by
 * a search through a table.
 */
#include "runtime/input/sdl/SdlKeyboard.h"

#include <SDL2/SDL.h>

namespace Runtime
{

namespace
{
// Indexed by distance from SDL_SCANCODE_A, so the order has to follow SDL's scancodes, which run
// from A to Z without gaps.
constexpr const char* LETTERS[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                   "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
// SDL numbers the digit row 1..9 then 0.
constexpr const char* DIGITS[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
// Covers F1 to F12 only, which SDL numbers in one run; the range test in ControlPath must agree
// with the length.
constexpr const char* FUNCTION_KEYS[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                         "f7", "f8", "f9", "f10", "f11", "f12"};

struct Named
{
    SDL_Scancode code;
    const char* path;
};
// These paths must be spelled as VirtualKeyboard registers them, since the controls are found by
// string.
constexpr Named NAMED[] = {
    {SDL_SCANCODE_SPACE, "space"},
    {SDL_SCANCODE_RETURN, "enter"},
    {SDL_SCANCODE_TAB, "tab"},
    {SDL_SCANCODE_ESCAPE, "escape"},
    {SDL_SCANCODE_BACKSPACE, "backspace"},
    {SDL_SCANCODE_DELETE, "delete"},
    {SDL_SCANCODE_INSERT, "insert"},
    {SDL_SCANCODE_HOME, "home"},
    {SDL_SCANCODE_END, "end"},
    {SDL_SCANCODE_PAGEUP, "pageUp"},
    {SDL_SCANCODE_PAGEDOWN, "pageDown"},
    {SDL_SCANCODE_UP, "upArrow"},
    {SDL_SCANCODE_DOWN, "downArrow"},
    {SDL_SCANCODE_LEFT, "leftArrow"},
    {SDL_SCANCODE_RIGHT, "rightArrow"},
    {SDL_SCANCODE_LSHIFT, "leftShift"},
    {SDL_SCANCODE_RSHIFT, "rightShift"},
    {SDL_SCANCODE_LCTRL, "leftCtrl"},
    {SDL_SCANCODE_RCTRL, "rightCtrl"},
    {SDL_SCANCODE_LALT, "leftAlt"},
    {SDL_SCANCODE_RALT, "rightAlt"},
    {SDL_SCANCODE_GRAVE, "backquote"},
    {SDL_SCANCODE_APOSTROPHE, "quote"},
    {SDL_SCANCODE_SEMICOLON, "semicolon"},
    {SDL_SCANCODE_COMMA, "comma"},
    {SDL_SCANCODE_PERIOD, "period"},
    {SDL_SCANCODE_SLASH, "slash"},
    {SDL_SCANCODE_BACKSLASH, "backslash"},
    {SDL_SCANCODE_LEFTBRACKET, "leftBracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"},
    {SDL_SCANCODE_MINUS, "minus"},
    {SDL_SCANCODE_EQUALS, "equals"},
    {SDL_SCANCODE_KP_ENTER, "numpadEnter"},
    {SDL_SCANCODE_KP_PLUS, "numpadPlus"},
    {SDL_SCANCODE_KP_MINUS, "numpadMinus"},
};
} // namespace

// Each range test keeps its array index in bounds: SDL_SCANCODE_F5 lies 4 after F1 and gives "f5",
// and SDL_SCANCODE_0 lies 9 after SDL_SCANCODE_1 and gives "0". The result points to static text,
// so callers may keep it.
const char* SdlKeyboard::ControlPath(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return LETTERS[scancode - SDL_SCANCODE_A];
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return DIGITS[scancode - SDL_SCANCODE_1];
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return FUNCTION_KEYS[scancode - SDL_SCANCODE_F1];
    for (const Named& named : NAMED)
    {
        if (named.code == scancode)
            return named.path;
    }
    // The result is never null, which lets HandleEvent read its first character without a check.
    return "";
}

bool SdlKeyboard::HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
    {
        const char* path = ControlPath(event.key.keysym.scancode);
        if (!*path)
            return false;
        // A held key repeats SDL_KEYDOWN, which just writes 1 again.
        SetControlValue(path, event.type == SDL_KEYDOWN ? 1.0f : 0.0f);
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    {
        Reset();
        return true;
    }
    // Everything else, including regained focus, is left for the caller to handle.
    return false;
}

} // namespace Runtime
