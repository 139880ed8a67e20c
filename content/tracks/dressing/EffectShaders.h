#pragma once

// Shaders of the track's effects, registered once: "Billboard Fade" (an unlit poster that a shutter
// closes over as "_Fade" goes from 0 to 1, fogged like the rest of the track).
namespace EffectShaders
{
constexpr const char* BillboardFade = "Billboard Fade";
void Register();
} // namespace EffectShaders
