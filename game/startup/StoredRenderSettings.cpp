/*
 * Copies seven lighting values between this component and the global render settings: Apply writes
 * them out, Store reads them in. Both cover the same fields, so a new field has to be added to
 * both or it is lost between a Store and a later Apply.
 */
#include "game/startup/StoredRenderSettings.h"

using Runtime::RenderSettings;

void StoredRenderSettings::Apply() const
{
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetFogMode(fogMode);
}

void StoredRenderSettings::Store()
{
    ambientLight = RenderSettings::AmbientLight();
    fog = RenderSettings::Fog();
    fogColor = RenderSettings::FogColor();
    fogDensity = RenderSettings::FogDensity();
    fogStartDistance = RenderSettings::FogStartDistance();
    fogEndDistance = RenderSettings::FogEndDistance();
    fogMode = RenderSettings::GetFogMode();
}
