/*
 * Turns each frame's key events into values on the keyboard's controls. Update walks the events in
 * order, asks ControlPath for a path from the event's code and then from its key, and writes 1 for
 * a key down or 0 for a key up. Losing focus resets the controls, while events later in the same
 * frame still apply.
 */
#include "runtime/input/EventKeyboard.h"

#include "runtime/input/InputSystem.h"

namespace Runtime
{

namespace
{
// Indexed by offset from the first character: "w" is entry 22. The entries are string literals, so
// the returned pointers stay valid for the whole run.
constexpr const char* LETTERS[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                   "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr const char* DIGITS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* FUNCTION_KEYS[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                         "f7", "f8", "f9", "f10", "f11", "f12"};

struct Named
{
    const char* keyName;
    const char* path;
};
// Key names as the window system spells them.
constexpr Named NAMED[] = {
    {"Space", "space"},
    {"Return", "enter"},
    {"Tab", "tab"},
    {"Escape", "escape"},
    {"Backspace", "backspace"},
    {"Delete", "delete"},
    {"Insert", "insert"},
    {"Home", "home"},
    {"End", "end"},
    {"PageUp", "pageUp"},
    {"PageDown", "pageDown"},
    {"Up", "upArrow"},
    {"Down", "downArrow"},
    {"Left", "leftArrow"},
    {"Right", "rightArrow"},
    {"Left Shift", "leftShift"},
    {"Right Shift", "rightShift"},
    {"Left Ctrl", "leftCtrl"},
    {"Right Ctrl", "rightCtrl"},
    {"Left Alt", "leftAlt"},
    {"Right Alt", "rightAlt"},
    {"`", "backquote"},
    {"'", "quote"},
    {";", "semicolon"},
    {",", "comma"},
    {".", "period"},
    {"/", "slash"},
    {"\\", "backslash"},
    {"[", "leftBracket"},
    {"]", "rightBracket"},
    {"-", "minus"},
    {"=", "equals"},
    {"Keypad Enter", "numpadEnter"},
    {"Keypad +", "numpadPlus"},
    {"Keypad -", "numpadMinus"},
};
} // namespace

const char* EventKeyboard::ControlPath(std::string_view name)
{
    if (name.size() == 1)
    {
        const char c = name[0];
        if (c >= 'a' && c <= 'z')
            return LETTERS[c - 'a'];
        if (c >= 'A' && c <= 'Z')
            return LETTERS[c - 'A'];
        if (c >= '0' && c <= '9')
            return DIGITS[c - '0'];
    }
    // "F12" is read digit by digit as 1, then 1 * 10 + 2 = 12, which is entry 11.
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f'))
    {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i)
        {
            if (name[i] < '0' || name[i] > '9')
            {
                // Zero fails the range test below, so "F1x" falls through to the table just as
                // "F0" and "F13" do.
                n = 0;
                break;
            }
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 12)
            return FUNCTION_KEYS[n - 1];
    }
    // Single punctuation characters get here too, since the branch above returns for letters and
    // digits only.
    for (const Named& named : NAMED)
    {
        if (EqualsIgnoreCase(named.keyName, name))
            return named.path;
    }
    // Empty rather than null, so Update can test the first character directly.
    return "";
}

void EventKeyboard::Update()
{
    for (const InputEvent& event : InputSystem::Events().FrameEvents())
    {
        switch (event.type)
        {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
        {
            const char* path = ControlPath(event.Code());
            if (!*path)
                path = ControlPath(event.Key());
            if (*path)
                SetControlValue(path, event.type == InputEventType::KeyDown ? 1.0f : 0.0f);
            break;
        }
        case InputEventType::FocusLost:
            // The key up for a held key may go to another window, which would leave its control
            // stuck at 1.
            Reset();
            break;
        default:
            break;
        }
    }
}

} // namespace Runtime
