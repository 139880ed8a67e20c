/*
 * Registers one button for each key path at construction. SdlKeyboard::ControlPath returns the
 * same strings, so a path added or renamed here needs the matching change in its tables.
 */
#include "runtime/input/VirtualKeyboard.h"

namespace Runtime
{

VirtualKeyboard::VirtualKeyboard(std::string name) : InputDevice("Keyboard", std::move(name))
{
    for (char c = 'a'; c <= 'z'; ++c)
    {
        AddButton(std::string(1, c));
    }
    for (char c = '0'; c <= '9'; ++c)
    {
        AddButton(std::string(1, c));
    }
    for (int i = 1; i <= 12; ++i)
    {
        // This local hides the constructor parameter of the same name, which has already been
        // handed to the base class.
        std::string name = "f";
        name += std::to_string(i);
        AddButton(std::move(name));
    }
    for (const char* key :
         {"space",     "enter",     "tab",         "escape",     "backspace",   "delete",
          "insert",    "home",      "end",         "pageUp",     "pageDown",    "upArrow",
          "downArrow", "leftArrow", "rightArrow",  "leftShift",  "rightShift",  "leftCtrl",
          "rightCtrl", "leftAlt",   "rightAlt",    "backquote",  "quote",       "semicolon",
          "comma",     "period",    "slash",       "backslash",  "leftBracket", "rightBracket",
          "minus",     "equals",    "numpadEnter", "numpadPlus", "numpadMinus"})
    {
        AddButton(key);
    }
}

} // namespace Runtime
