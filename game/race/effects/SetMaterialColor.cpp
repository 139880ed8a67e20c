/*
 * Blends two colours by a value and writes the result to the renderer's material; without a
 * renderer or material the value is dropped.
 */
#include "game/race/effects/SetMaterialColor.h"

#include "runtime/math/Mathf.h"
#include "runtime/render/Material.h"
#include "runtime/render/ShaderProperty.h"

Runtime::Color SetMaterialColor::ColorFor(float value) const
{
    const float t = Runtime::Mathf::Clamp01(value);
    // With the default colours, 0.25 gives r, g and b of 0.25 and an alpha of 1.
    return Runtime::Color(_color0.r + (_color1.r - _color0.r) * t, _color0.g + (_color1.g - _color0.g) * t,
                          _color0.b + (_color1.b - _color0.b) * t, _color0.a + (_color1.a - _color0.a) * t);
}

void SetMaterialColor::SetRandomValue(float value)
{
    Runtime::Renderer* renderer = _renderer.Get();
    if (!renderer)
        return;
    Runtime::Material* material = renderer->GetMaterial();
    if (!material)
        return;
    // A negative id means not looked up yet; afterwards the cached id is used, even if
    // _propertyName changes.
    if (_propertyId < 0)
        _propertyId = Runtime::ShaderProperty::ToID(_propertyName);
    material->SetColor(_propertyId, ColorFor(value));
}
