/*
 * Spreads one fuel trait over several bottles and animates the burn. SetBottles must precede
 * SetFuel, which gives each bottle its range and subscribes to changes. Outside a burn, a change
 * goes straight to the bottles; during one, OnFuelChanged only adds it up and NitroFrame sends the
 * trait's current value each frame. LateUpdate places the whole display by its target.
 */
#include "game/interface/NitroView3D.h"

#include "runtime/core/Time.h"
#include "runtime/math/Quaternion.h"

#include <cmath>

void NitroView3D::SetBottles(std::vector<NitroBottleView*> bottles)
{
    _nitroBottleViews.clear();
    _nitroBottleViews.reserve(bottles.size());
    for (NitroBottleView* bottle : bottles)
        _nitroBottleViews.emplace_back(bottle);
}

void NitroView3D::SetFuel(Trait& fuel)
{
    _fuelTrait = &fuel;
    _fuelChanged = fuel.OnValueChanged.SubscribeScoped([this](Trait&, const TraitValueChangeEventArgs& change)
                                                       { OnFuelChanged(change); });
    const size_t count = _nitroBottleViews.size();
    const float max = fuel.MaxValue();
    for (size_t i = 0; i < count; ++i)
    {
        NitroBottleView* bottle = _nitroBottleViews[i].Get();
        if (!bottle)
            continue;
        const float share = max / static_cast<float>(count);
        // The last bottle ends at max itself, not at a product that may round past it, so a full
        // tank reaches its top and shows Full. With 100 over four bottles the ranges are 0 to 25,
        // 25 to 50, 50 to 75 and 75 to 100.
        const float to = i + 1 == count ? max : share * static_cast<float>(i + 1);
        bottle->Initialize(share * static_cast<float>(i), to);
    }
    SetBottlesValue(fuel.Value());
}

void NitroView3D::OnFuelChanged(const TraitValueChangeEventArgs& change)
{
    if (!_activeNitro)
    {
        SetBottlesValue(change.To);
        return;
    }
    const float delta = change.To - change.From;
    // Claims and burn are kept apart so that a claim does not raise the burning range; the burn
    // sum stays at or below zero.
    if (delta > 0.0f)
        _nitroIncrement += delta;
    else
        _nitroDecrement += delta;
}

void NitroView3D::SetBottlesValue(float value)
{
    for (const Runtime::Ref<NitroBottleView>& bottle : _nitroBottleViews)
        if (NitroBottleView* b = bottle.Get())
            b->SetValue(value);
}

void NitroView3D::UseNitro(float duration, float)
{
    // The sums belong to one burn: another activation clears them and restarts the clock, even
    // while the last one runs.
    _nitroIncrement = 0.0f;
    _nitroDecrement = 0.0f;
    _activeNitro = true;
    _nitroStart = Runtime::Time::SecondsAsDouble();
    _nitroDuration = duration;
    NitroFrame();
}

void NitroView3D::NitroFrame()
{
    const bool running = Runtime::Time::SecondsAsDouble() - _nitroStart < static_cast<double>(_nitroDuration);
    // After burning 20 the sum is -20 and the top is 80. If 10 was claimed meanwhile, the fuel is
    // 90 and the cells between 80 and 90 keep their normal colours.
    const float top = NitroRangeTop - std::fabs(_nitroDecrement);
    for (const Runtime::Ref<NitroBottleView>& bottle : _nitroBottleViews)
    {
        NitroBottleView* b = bottle.Get();
        if (!b)
            continue;
        b->SetNitro(running, 0.0f, top);
        if (running && _fuelTrait)
            b->SetValue(_fuelTrait->Value());
    }
    // Cleared only after the bottles got running as false, so the last frame removes the nitro
    // colour before Update stops calling.
    _activeNitro = running;
}

void NitroView3D::Update()
{
    if (_activeNitro)
        NitroFrame();
}

void NitroView3D::LateUpdate()
{
    const Runtime::Transform* target = LockedTo.Get();
    if (!target)
        return;
    const Runtime::Quaternion yaw =
        Runtime::Quaternion::Euler(Runtime::Vector3(0.0f, target->EulerAngles().y, 0.0f));
    GetTransform().SetPositionAndRotation(target->Position() + yaw * Offset, yaw);
}
