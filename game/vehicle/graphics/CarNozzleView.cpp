/*
 * Switches one nozzle between its normal and nitro looks by power and turns its two joints. The
 * input setters only store a value, and ApplyAxes puts it to use, so inputs must be set before
 * that call.
 */
#include "game/vehicle/graphics/CarNozzleView.h"

#include "runtime/math/Quaternion.h"

CarNozzleView::CarNozzleView(Settings settings)
    : _verticalAxisController(std::move(settings.VerticalAxisController)),
      _horizontalAxisController(std::move(settings.HorizontalAxisController)),
      _mirrorGraphics(settings.MirrorGraphics), _graphicsParent(std::move(settings.GraphicsParent)),
      _normal(std::move(settings.Normal)), _nitro(std::move(settings.Nitro))
{
}

void CarNozzleView::Awake()
{
    _normal.SetActive(true);
    _nitro.SetActive(false);
    _nitroShown = false;
    if (Runtime::Transform* parent = _graphicsParent.Get())
        parent->SetLocalRotation(_mirrorGraphics
                                     ? Runtime::Quaternion::AngleAxis(180.0f, Runtime::Vector3::Up())
                                     : Runtime::Quaternion::Identity());
}

void CarNozzleView::SetPower(float power)
{
    _power = power;
    // The comparison is strict: a power of exactly 0.05 still shows the normal look.
    const bool nitro = power > NitroPowerThreshold;
    // Emission flags only; the call is cheap enough to repeat every frame.
    _normal.SetActive(!nitro);
    _nitro.SetActive(nitro);
    _nitroShown = nitro;
}

void CarNozzleView::SetColor(Runtime::Color color)
{
    // Both looks take the colour, so the hidden one already matches when SetPower swaps them.
    _normal.SetColor(color);
    _nitro.SetColor(color);
}

void CarNozzleView::ApplyAxes()
{
    const float m = Mirror();
    _verticalAxisController.Apply(m);
    _horizontalAxisController.Apply(m);
}
