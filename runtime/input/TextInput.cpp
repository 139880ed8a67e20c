/*
 * Tracks whether text input is on and whether an on-screen keyboard is wanted, acting only when
 * either one changes.
 */
#include "runtime/input/TextInput.h"

namespace Runtime
{
namespace
{
struct State
{
    std::function<void()> start;
    std::function<void()> stop;
    bool active = false;
    bool keyboardWanted = false;
    Event<bool> keyboardChanged;
};

State& GetState()
{
    static State state;
    return state;
}

void SetKeyboardWanted(bool wanted)
{
    State& s = GetState();
    if (s.keyboardWanted == wanted)
        return;
    // Stored before the event, so handlers reading OnScreenKeyboardWanted() see the new value.
    s.keyboardWanted = wanted;
    s.keyboardChanged.Raise(wanted);
}
} // namespace

void TextInput::Start(bool onScreenKeyboard)
{
    State& s = GetState();
    if (!s.active)
    {
        s.active = true;
        if (s.start)
            s.start();
    }
    // Runs even when already active, so the keyboard wish can change without calling the start
    // hook again.
    SetKeyboardWanted(onScreenKeyboard);
}

void TextInput::Stop()
{
    State& s = GetState();
    if (s.active)
    {
        s.active = false;
        if (s.stop)
            s.stop();
    }
    SetKeyboardWanted(false);
}

bool TextInput::Active()
{
    return GetState().active;
}

bool TextInput::OnScreenKeyboardWanted()
{
    return GetState().keyboardWanted;
}

Event<bool>& TextInput::OnScreenKeyboardChanged()
{
    return GetState().keyboardChanged;
}

void TextInput::SetHooks(std::function<void()> start, std::function<void()> stop)
{
    // The hooks are only stored; a Start that already happened is not replayed.
    State& s = GetState();
    s.start = std::move(start);
    s.stop = std::move(stop);
}

} // namespace Runtime
