#pragma once

#include <string_view>

// The kinds of stylish driving that score points. The race display shows the name as the activity's
// title and uses the value as the index of its icon.
enum class DrivingPointsActivity
{
    ReachCheckpoint = 0,
    UseNitro = 1,
    TurnApex = 2,
    MeasureSpeed = 3,
    Drifting = 4,
    Jump = 5,
};

// "ReachCheckpoint", "UseNitro", ...; empty for a value outside the list.
std::string_view ToString(DrivingPointsActivity activity);
