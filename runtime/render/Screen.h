#pragma once

#include "runtime/core/Event.h"

namespace Runtime
{

// The drawing surface in pixels: the window's when there is one, else a headless size (1280 x 720
// unless set), so screen-space interfaces lay out, hit test and take events without a window.
class Screen
{
public:
    static int Width();
    static int Height();
    static void SetHeadlessSize(int width, int height);

    // The part of the screen not covered by notches or rounded corners, in pixels from the bottom left:
    // the whole screen on desktop.
    struct Area
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    static Area SafeArea();

    // Compares the size with the last one seen and raises Resized(width, height) on a change; the
    // interface's event system calls it every frame, SetHeadlessSize at once.
    static void Update();
    static Event<int, int>& Resized();
};

} // namespace Runtime
