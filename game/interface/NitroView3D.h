#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/NitroBottleView.h"
#include "game/interface/NitroView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector3.h"

#include <vector>

// The nitro fuel as bottles floating by the car: the fuel split evenly over the bottles, each lit
// by its share. While nitro burns, the burning range shows in the nitro colour and fuel changes are
// only counted (claims in `_nitroIncrement`, burn in `_nitroDecrement`). Each frame after the updates
// it follows `LockedTo`: its position plus `Offset` turned by its yaw, with only that yaw.
class NitroView3D : public Hollowpine::Core::Architecture::View, public INitroView
{
public:
    // The top of the burning range assumes a tank of this many fuel units.
    static constexpr float NitroRangeTop = 100.0f;

    void SetBottles(std::vector<NitroBottleView*> bottles);

    void SetFuel(Trait& fuel) override;
    void SetMultiplier(float) override {}
    void SetRunoutTimer(float) override {}
    void UseNitro(float duration, float consumption) override;

    void Update() override;
    void LateUpdate() override;

    Runtime::Ref<Runtime::Transform> LockedTo;
    Runtime::Vector3 Offset;

    bool ActiveNitro() const { return _activeNitro; }
    float NitroIncrement() const { return _nitroIncrement; }
    float NitroDecrement() const { return _nitroDecrement; }
    size_t BottleCount() const { return _nitroBottleViews.size(); }
    NitroBottleView* Bottle(size_t i) const
    {
        return i < _nitroBottleViews.size() ? _nitroBottleViews[i].Get() : nullptr;
    }

private:
    void OnFuelChanged(const TraitValueChangeEventArgs& change);
    void SetBottlesValue(float value);
    void NitroFrame();

    std::vector<Runtime::Ref<NitroBottleView>> _nitroBottleViews;
    // The trait belongs to the car's nitro module, which outlives this view or ends it first.
    Trait* _fuelTrait = nullptr;
    Runtime::ScopedSubscription _fuelChanged;
    bool _activeNitro = false;
    float _nitroIncrement = 0.0f;
    float _nitroDecrement = 0.0f;
    // The nitro routine: when it started (game seconds) and for how long it runs.
    double _nitroStart = 0.0;
    float _nitroDuration = 0.0f;
};
