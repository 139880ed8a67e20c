/*
 * Switches ambient light, fog, sun and sky to a dusk look while a night variant is active. Update
 * polls the switcher, saves the look through Current when dusk begins, and passes the saved look
 * to Apply when it ends. Current and Apply reach the sky through _camera, so the moment that field
 * is set matters.
 */
#include "content/tracks/dressing/DuskLighting.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/RenderSettings.h"

void DuskLighting::Update()
{
    const TrackVariantsSwitcher* switcher = _switcher.Get();
    if (!switcher)
        return;
    int active = -1;
    const auto& variants = switcher->Variants();
    for (size_t i = 0; i < variants.size(); ++i)
        if (variants[i] && variants[i]->ActiveSelf())
        {
            active = static_cast<int>(i);
            break;
        }
    // The camera rig comes after the track, and a restart may bring a new one: its sky follows.
    Runtime::Camera* camera = Runtime::Camera::Main();
    if (active == _variant && camera == _camera.Get())
        return;
    // No active variant (-1), or an index past the end of _nightVariants, counts as day.
    const bool dusk = active >= 0 && static_cast<size_t>(active) < _nightVariants.size() &&
                      _nightVariants[static_cast<size_t>(active)];
    _variant = active;
    if (dusk && !_duskOn)
    {
        // Set before Current, which reads the sky from this camera.
        _camera = camera;
        _before = Current();
        Apply(_dusk);
    }
    else if (dusk)
    {
        // A new camera only: give it the dusk sky.
        _before.Sky = camera ? camera->BackgroundColor() : _before.Sky;
        _camera = camera;
        Apply(_dusk);
    }
    else if (_duskOn)
    {
        // Runs before _camera moves on, so the saved sky goes to the camera used during dusk and a
        // new one keeps its own.
        Apply(_before);
        _camera = camera;
    }
    else
        _camera = camera;
    _duskOn = dusk;
}

DuskLighting::Look DuskLighting::Current() const
{
    // Starting from _dusk gives the sun and sky fields a value when either object is gone.
    Look look = _dusk;
    look.Ambient = Runtime::RenderSettings::AmbientLight();
    look.Fog = Runtime::RenderSettings::FogColor();
    if (const Runtime::Light* sun = _sun.Get())
    {
        look.Sun = sun->GetColor();
        look.SunIntensity = sun->Intensity();
    }
    if (const Runtime::Camera* camera = _camera.Get())
        look.Sky = camera->BackgroundColor();
    return look;
}

void DuskLighting::Apply(const Look& look)
{
    Runtime::RenderSettings::SetAmbientLight(look.Ambient);
    Runtime::RenderSettings::SetFogColor(look.Fog);
    if (Runtime::Light* sun = _sun.Get())
    {
        sun->SetColor(look.Sun);
        sun->SetIntensity(look.SunIntensity);
    }
    if (Runtime::Camera* camera = _camera.Get())
        camera->SetBackgroundColor(look.Sky);
}
