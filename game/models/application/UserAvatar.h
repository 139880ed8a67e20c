/*
 * Holds the five numbers that make up a badge and tells listeners when one changes. The setters
 * all pass through Set, which compares, stores and raises the events. Changing several values
 * therefore raises OnAnyChange once for each value that differs, not once for the group.
 */
#pragma once

#include "runtime/core/Event.h"

namespace Montaro::Models::Application
{

// The racing-number badge. Each value raises its own event and then OnAnyChange, only on change.
class UserAvatar
{
public:
    UserAvatar() = default;
    // Fills the fields directly, so building a badge raises no events.
    UserAvatar(int number, int backgroundID, int fontID, int fontColorID, int outlineColorID)
        : _number(number), _backgroundID(backgroundID), _fontID(fontID), _fontColorID(fontColorID),
          _outlineColorID(outlineColorID)
    {
    }

    int Number() const { return _number; }
    int BackgroundID() const { return _backgroundID; }
    int FontID() const { return _fontID; }
    int FontColorID() const { return _fontColorID; }
    int OutlineColorID() const { return _outlineColorID; }

    void SetNumber(int value) { Set(_number, value, OnNumberChange); }
    void SetBackgroundID(int value) { Set(_backgroundID, value, OnBackgroundIDChange); }
    void SetFontID(int value) { Set(_fontID, value, OnFontIDChange); }
    void SetFontColorID(int value) { Set(_fontColorID, value, OnFontColorIDChange); }
    void SetOutlineColorID(int value) { Set(_outlineColorID, value, OnOutlineColorIDChange); }

    Runtime::Event<int> OnNumberChange;
    Runtime::Event<int> OnBackgroundIDChange;
    Runtime::Event<int> OnFontIDChange;
    Runtime::Event<int> OnFontColorIDChange;
    Runtime::Event<int> OnOutlineColorIDChange;
    Runtime::Event<> OnAnyChange;

private:
    // With the default number 1, SetNumber(7) stores 7, raises OnNumberChange(7) and then
    // OnAnyChange; a second SetNumber(7) returns at the comparison.
    void Set(int& stored, int value, const Runtime::Event<int>& changed)
    {
        if (stored == value)
            return;
        // Stored before either event, so a handler that reads the badge sees the new value.
        stored = value;
        changed.Raise(value);
        OnAnyChange.Raise();
    }

    // The default badge has every value 1.
    int _number = 1;
    int _backgroundID = 1;
    int _fontID = 1;
    int _fontColorID = 1;
    int _outlineColorID = 1;
};

} // namespace Montaro::Models::Application
