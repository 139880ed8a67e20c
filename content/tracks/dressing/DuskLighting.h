#pragma once

#include "game/race/TrackVariantsSwitcher.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"

#include <vector>

// Turns a track to dusk while one of its night layouts is the active variant: sun, ambient light,
// fog and the sky behind the main camera. Leaving it puts back what was there before.
class DuskLighting : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    struct Look
    {
        Runtime::Color Sky;
        Runtime::Color Ambient;
        Runtime::Color Fog;
        Runtime::Color Sun;
        float SunIntensity = 1.0f;
    };

    void Update() override;

    Runtime::Ref<TrackVariantsSwitcher> _switcher;
    std::vector<bool> _nightVariants;
    Runtime::Ref<Runtime::Light> _sun;
    Look _dusk;

    bool IsDusk() const { return _duskOn; }

private:
    void Apply(const Look& look);
    Look Current() const;

    int _variant = -2;
    bool _duskOn = false;
    Runtime::Ref<Runtime::Camera> _camera;
    Look _before;
};
