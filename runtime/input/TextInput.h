#pragma once

#include "runtime/core/Event.h"

#include <functional>

namespace Runtime
{

// Whether the platform should deliver typed text (and show an on-screen keyboard on touch devices).
// A text field starts it when it gains focus and stops it when it loses focus; the window layer
// installs the hooks that turn this into its own calls. Without hooks (headless) only the state is kept.
class TextInput
{
public:
    static void Start(bool onScreenKeyboard);
    static void Stop();
    static bool Active();
    // True while a field wants an on-screen keyboard (it was focused by touch).
    static bool OnScreenKeyboardWanted();
    // Raised with OnScreenKeyboardWanted() when it changes.
    static Event<bool>& OnScreenKeyboardChanged();

    // The platform's start and stop; empty functions clear them.
    static void SetHooks(std::function<void()> start, std::function<void()> stop);
};

} // namespace Runtime
