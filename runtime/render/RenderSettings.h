#pragma once

#include "runtime/math/Color.h"

namespace Runtime
{

enum class FogMode
{
    Linear,
    Exponential,
    ExponentialSquared,
};

// Scene-wide look: fog and ambient light. Scenes set these when they load; Reset restores the
// defaults (no fog, a dim grey-blue ambient).
struct RenderSettings
{
    static bool Fog();
    static void SetFog(bool enabled);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static Color FogColor();
    static void SetFogColor(Color color);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);
    static Color AmbientLight();
    static void SetAmbientLight(Color color);
    static void Reset();
};

} // namespace Runtime
