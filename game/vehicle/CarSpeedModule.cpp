#include "game/vehicle/CarSpeedModule.h"

void CarSpeedModule::Initialize()
{
    _multipliers.clear();
    Recompute();
}

void CarSpeedModule::AddMulMod(const std::string& id, float value)
{
    _multipliers.emplace(id, value);
    Recompute();
}

void CarSpeedModule::RemoveMulMod(const std::string& id)
{
    _multipliers.erase(id);
    Recompute();
}

void CarSpeedModule::Recompute()
{
    float sum = 0.0f;
    for (const auto& [id, value] : _multipliers)
        sum += value;
    _multiplier = sum;
}
