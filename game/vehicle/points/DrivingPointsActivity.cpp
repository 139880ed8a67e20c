/*
 * Names an activity by using its value as an index, so Names has to keep the enum's order.
 */
#include "game/vehicle/points/DrivingPointsActivity.h"

#include <array>

std::string_view ToString(DrivingPointsActivity activity)
{
    static constexpr std::array<std::string_view, 6> Names = {
        "ReachCheckpoint", "UseNitro", "TurnApex", "MeasureSpeed", "Drifting", "Jump",
    };
    const auto index = static_cast<size_t>(activity);
    return index < Names.size() ? Names[index] : std::string_view();
}
