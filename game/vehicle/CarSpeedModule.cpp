/*
 * Keeps the multipliers sorted by id and caches their sum, which CurrentAcceleration reads. Every
 * change to the list ends in Recompute, so the cached sum stays in step with it.
 */
#include "game/vehicle/CarSpeedModule.h"

#include <algorithm>

namespace
{
constexpr size_t ReservedMultipliers = 16;

auto FindId(std::vector<std::pair<std::string, float>>& multipliers, const std::string& id)
{
    // Gives the first entry whose id is not less than the one sought: either the match or the
    // place to insert it. Callers must therefore check for the end and compare the id.
    return std::ranges::lower_bound(multipliers, id, {}, &std::pair<std::string, float>::first);
}
} // namespace

void CarSpeedModule::Initialize()
{
    _multipliers.clear();
    _multipliers.reserve(ReservedMultipliers);
    Recompute();
}

void CarSpeedModule::AddMulMod(const std::string& id, float value)
{
    auto found = FindId(_multipliers, id);
    if (found != _multipliers.end() && found->first == id)
        return; // an id already present keeps its old value
    _multipliers.emplace(found, id, value);
    Recompute();
}

void CarSpeedModule::RemoveMulMod(const std::string& id)
{
    auto found = FindId(_multipliers, id);
    if (found == _multipliers.end() || found->first != id)
        return;
    _multipliers.erase(found);
    Recompute();
}

void CarSpeedModule::Recompute()
{
    // Summed afresh rather than adjusted, so no rounding error builds up over many changes. Values
    // of 0.5 and 0.25 give 0.75; an empty list gives 0, hence no boost.
    float sum = 0.0f;
    for (const auto& [id, value] : _multipliers)
        sum += value;
    _multiplier = sum;
}
