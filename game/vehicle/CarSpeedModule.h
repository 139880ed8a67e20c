#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/IAccelerationSource.h"

#include <string>
#include <utility>
#include <vector>

// The additive speed boost of speed regions: AccelerationForce times the sum of the multipliers the
// regions have added under their ids.
class CarSpeedModule : public BaseModule, public IAccelerationSource
{
public:
    void Initialize() override;

    float CurrentAcceleration() const override { return AccelerationForce * _multiplier; }
    // An id already present keeps its old value.
    void AddMulMod(const std::string& id, float value);
    void RemoveMulMod(const std::string& id);

    // Editor value, m/s² at a multiplier of 1.
    float AccelerationForce = 0.0f;

private:
    void Recompute();

    // Sorted by id (the sum keeps one order); a reserved flat list, so regions add and remove without
    // allocating during a race.
    std::vector<std::pair<std::string, float>> _multipliers;
    float _multiplier = 0.0f;
};
