/*
 * Answers size queries from the current window or, without one, from a stored headless size.
 * Changes are found by polling: Update compares the current size with the last one recorded.
 * Window resizes therefore go unreported until Update is called.
 */
#include "runtime/render/Screen.h"

#include "runtime/render/Window.h"

namespace Runtime
{
namespace
{
struct State
{
    int headlessWidth = 1280;
    int headlessHeight = 720;
    int lastWidth = 0;
    int lastHeight = 0;
    Event<int, int> resized;
};

State& GetState()
{
    static State state;
    return state;
}
} // namespace

int Screen::Width()
{
    const Window* window = Window::Current();
    return window ? window->PixelWidth() : GetState().headlessWidth;
}

int Screen::Height()
{
    const Window* window = Window::Current();
    return window ? window->PixelHeight() : GetState().headlessHeight;
}

void Screen::SetHeadlessSize(int width, int height)
{
    State& s = GetState();
    // Sizes below 1 become 1, so 0 x -5 is stored as 1 x 1.
    s.headlessWidth = width > 0 ? width : 1;
    s.headlessHeight = height > 0 ? height : 1;
    Update();
}

Screen::Area Screen::SafeArea()
{
    return {0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::Update()
{
    State& s = GetState();
    const int width = Width();
    const int height = Height();
    if (width == s.lastWidth && height == s.lastHeight)
        return;
    // Zeros mean no size was recorded yet, so the first 1280 x 720 is stored without raising the
    // event.
    const bool first = s.lastWidth == 0 && s.lastHeight == 0;
    // Recorded before raising, so a handler that calls Update again returns early instead of
    // recursing.
    s.lastWidth = width;
    s.lastHeight = height;
    if (!first)
        s.resized.Raise(width, height);
}

Event<int, int>& Screen::Resized()
{
    return GetState().resized;
}

} // namespace Runtime
