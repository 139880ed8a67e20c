/*
 * Bounds written values and reports them: 120 written over 90 with a maximum of 100 stores 100 and
 * raises From 90, To 100.
 */
#include "game/vehicle/nitro/Trait.h"

#include <algorithm>

Trait::Trait(float maxValue, float value) : _maxValue(maxValue)
{
    SetValue(value);
}

void Trait::SetValue(float value)
{
    if (value == _value)
        return;
    const float from = _value;
    _value = std::max(0.0f, std::min(value, _maxValue));
    OnValueChanged.Raise(*this, TraitValueChangeEventArgs{from, _value});
}
