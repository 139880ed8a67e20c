#pragma once

#include "game/vehicle/nitro/TraitValueChangeEventArgs.h"
#include "runtime/core/Event.h"

// A float bounded between 0 and a maximum, announcing every write (such as the car's nitro fuel).
class Trait
{
public:
    Trait() = default;
    // Stores the maximum first, then writes the value (clamped).
    Trait(float maxValue, float value);
    Trait(const Trait&) = delete;
    Trait& operator=(const Trait&) = delete;

    float Value() const { return _value; }
    // A write of the current value does nothing. Any other write stores v clamped to 0..MaxValue and
    // raises OnValueChanged, even when the clamp leaves the stored value as it was.
    void SetValue(float value);

    float MaxValue() const { return _maxValue; }
    // Does not re-clamp Value.
    void SetMaxValue(float maxValue) { _maxValue = maxValue; }

    float Progress() const { return _value / _maxValue; }
    bool IsEmpty() const { return _value == 0.0f; }

    Runtime::Event<Trait&, const TraitValueChangeEventArgs&> OnValueChanged;

private:
    float _value = 0.0f;
    float _maxValue = 0.0f;
};
