#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/Color.h"
#include "runtime/render/RenderSettings.h"

// The lighting of a track sub-scene: written into the global render settings when its object is
// created, so an additively loaded track brings its own fog and ambient light. Store() copies the
// current settings in. Settings the renderer does not have (sky, reflections, halos, flares) are
// not kept.
class StoredRenderSettings : public Runtime::Component
{
public:
    void Awake() override { Apply(); }
    void Apply() const;
    void Store();

    Runtime::Color ambientLight{0.4f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    Runtime::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Runtime::FogMode fogMode = Runtime::FogMode::Linear;
};
