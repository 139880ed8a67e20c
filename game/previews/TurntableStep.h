#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

// When a turntable picture is worth drawing again. At its slow spin a car moves a fraction of a pixel
// a frame, so a frame drawn every time mostly repeats the last one: the picture is drawn again once
// some point of the car would have moved a whole pixel, or the last one has aged MaxAge (its
// thruster flames keep flickering).
struct TurntablePose
{
    Runtime::Vector3 Position;
    Runtime::Quaternion Rotation;
    float Time = 0.0f; // unscaled seconds
};

namespace TurntableStep
{
constexpr float PixelStep = 1.0f;
constexpr float MaxAge = 0.1f;

// radius: how far the car reaches from its pivot; pixelsPerUnit: the picture's scale at the car.
bool Visible(const TurntablePose& last, const TurntablePose& now, float radius, float pixelsPerUnit);

// Pixels per world unit at `distance` in front of a camera showing `heightPixels` rows; a vertical
// field of view in degrees, or the half height of an orthographic view when orthographicSize > 0.
float PixelsPerUnit(float heightPixels, float fieldOfView, float distance, float orthographicSize = 0.0f);
} // namespace TurntableStep
