#pragma once

#include "content/tracks/TrackData.h"
#include "runtime/math/Vector3.h"

#include <vector>

// The road's centre line: a closed centripetal Catmull-Rom spline through the control points (no
// loops or cusps between close points), resampled every `spacing` metres of arc length, each sample
// with its road frame (forward along the line, right across the road tilted by the banking, up).
struct TrackSample
{
    Runtime::Vector3 Position;
    Runtime::Vector3 Forward;
    Runtime::Vector3 Right;
    Runtime::Vector3 Up;
    float Width = 0.0f;
    float Bank = 0.0f;
    float Distance = 0.0f; // from the first control point
};

class TrackSpline
{
public:
    TrackSpline(const std::vector<TrackData::ControlPoint>& points, float spacing);

    const std::vector<TrackSample>& Samples() const { return _samples; }
    float Length() const { return _length; }
    // The sample nearest to a distance along the line (wrapped into one lap).
    size_t IndexAt(float distance) const;
    // The tightest turn radius of the line, in metres (horizontal curvature).
    float MinimumRadius() const;

private:
    std::vector<TrackSample> _samples;
    float _length = 0.0f;
};
