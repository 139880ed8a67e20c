#pragma once

#include "runtime/core/Event.h"

// What the sound needs of the window manager: when windows open, start closing and have closed,
// and whether one has focus. The window manager offers it; sound code knows no window.
class IWindowEvents
{
public:
    virtual ~IWindowEvents() = default;
    virtual Runtime::Event<>& WindowOpened() = 0;
    virtual Runtime::Event<>& WindowClosing() = 0;
    virtual Runtime::Event<>& WindowClosed() = 0;
    virtual bool HasFocusedWindow() const = 0;
};
