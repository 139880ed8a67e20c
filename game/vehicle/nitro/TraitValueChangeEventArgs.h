#pragma once

// A change of a Trait's value: before and after the write (equal when the write was clamped away).
struct TraitValueChangeEventArgs
{
    float From = 0.0f;
    float To = 0.0f;
};
