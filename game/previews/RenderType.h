#pragma once

// How often a car preview is drawn.
enum class RenderType
{
    // Only after the car's look changed.
    OnChange = 0,
    // Every frame, floating and turning slowly.
    PerFrame = 1,
};
