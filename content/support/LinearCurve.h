#pragma once

#include "runtime/math/AnimationCurve.h"

#include <initializer_list>
#include <utility>

// A keyframed curve through (time, value) points joined by straight lines (each key's tangents are
// the slopes of its two segments), so a key's value is exactly what the curve reads there.
Runtime::AnimationCurve LinearCurve(std::initializer_list<std::pair<float, float>> points);
