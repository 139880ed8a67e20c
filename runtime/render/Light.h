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
    // Hard and Soft both draw a filtered shadow map at the best quality level.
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
    // Shadow maps are drawn only at the best quality level ("Ultra"), within ShadowDistance of the
    // camera; below it only blob shadows darken the ground.
    LightShadows Shadows() const { return _shadows; }
    void SetShadows(LightShadows shadows) { _shadows = shadows; }
    // How much of this light a shadow takes away (0..1).
    float ShadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }
    float ShadowBias() const { return _shadowBias; }
    void SetShadowBias(float bias) { _shadowBias = bias; }
    float ShadowDistance() const { return _shadowDistance; }
    void SetShadowDistance(float distance) { _shadowDistance = distance; }

private:
    LightType _type = LightType::Directional;
    Color _color = Color::White();
    float _intensity = 1.0f;
    LightShadows _shadows = LightShadows::None;
    float _shadowStrength = 0.7f;
    float _shadowBias = 0.002f;
    float _shadowDistance = 50.0f;
};

} // namespace Runtime
