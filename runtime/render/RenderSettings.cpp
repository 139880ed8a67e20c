/*
 * Keeps the fog and ambient values in one static state that setters overwrite and getters copy
 * out. Setters neither check ranges nor notify anyone, so a reader sees a change only when it next
 * asks.
 */
#include "runtime/render/RenderSettings.h"

namespace Runtime
{

namespace
{
// These initialisers are both the start-up values and what Reset brings back.
struct State
{
    bool fog = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float density = 0.01f;
    float start = 0.0f;
    float end = 300.0f;
    Color ambient{0.21f, 0.23f, 0.26f, 1.0f};
};

State& Get()
{
    static State state;
    return state;
}
} // namespace

bool RenderSettings::Fog()
{
    return Get().fog;
}
void RenderSettings::SetFog(bool enabled)
{
    Get().fog = enabled;
}
FogMode RenderSettings::GetFogMode()
{
    return Get().mode;
}
void RenderSettings::SetFogMode(FogMode mode)
{
    Get().mode = mode;
}
Color RenderSettings::FogColor()
{
    return Get().fogColor;
}
void RenderSettings::SetFogColor(Color color)
{
    Get().fogColor = color;
}
float RenderSettings::FogDensity()
{
    return Get().density;
}
void RenderSettings::SetFogDensity(float density)
{
    Get().density = density;
}
float RenderSettings::FogStartDistance()
{
    return Get().start;
}
void RenderSettings::SetFogStartDistance(float distance)
{
    Get().start = distance;
}
float RenderSettings::FogEndDistance()
{
    return Get().end;
}
void RenderSettings::SetFogEndDistance(float distance)
{
    Get().end = distance;
}
Color RenderSettings::AmbientLight()
{
    return Get().ambient;
}
void RenderSettings::SetAmbientLight(Color color)
{
    Get().ambient = color;
}
void RenderSettings::Reset()
{
    // Assigning a fresh State restores every field at once, so a field added with an initialiser
    // is covered without touching Reset.
    Get() = State();
}

} // namespace Runtime
