/*
 * Scores a speed reading as whole points, dropping any fraction.
 */
#include "game/vehicle/points/MeasureSpeedActivity.h"

#include <cmath>

void MeasureSpeedActivity::SpeedMeasured(float speed)
{
    ActivityStart(std::trunc(speed / 3.6f));
}
