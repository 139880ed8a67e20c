#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/Color.h"

namespace Runtime
{

enum class LightType
{
    Directional,
};

enum class LightShadows
{
    None,
    // Soft or hard: at quality levels with shadows, blob shadows and casters darken the ground.
    Hard,
    Soft,
};

// A light shining along its transform's forward axis. The renderer lights with the brightest enabled
// directional light; the rest of the light comes from RenderSettings' ambient colour.
class Light final : public Component
{
public:
    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    LightType Type() const { return _type; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    LightShadows Shadows() const { return _shadows; }
    void SetShadows(LightShadows shadows) { _shadows = shadows; }

private:
    LightType _type = LightType::Directional;
    Color _color = Color::White();
    float _intensity = 1.0f;
    LightShadows _shadows = LightShadows::None;
};

} // namespace Runtime
