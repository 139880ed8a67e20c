#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/Vector3.h"

#include <vector>

// The centre line of the road a driver sees, in driving order of the track's layout, closed (the
// point after the last is the first). Evenly spaced; each point knows the road's width there and
// its distance from the start line.
class TrackCenterLine : public Runtime::Component
{
public:
    struct Point
    {
        Runtime::Vector3 Position;
        float Width = 0.0f;
        float Distance = 0.0f; // metres from the start line along the line
    };

    void SetPoints(std::vector<Point> points, float length);
    const std::vector<Point>& Points() const { return _points; }
    size_t Count() const { return _points.size(); }
    float Length() const { return _length; }
    const Point& At(int index) const { return _points[Wrap(index)]; }
    size_t Wrap(int index) const;

    // The point nearest to `position` (horizontally) among hint - window .. hint + window; a negative
    // hint searches the whole line.
    int Nearest(Runtime::Vector3 position, int hint = -1, int window = 24) const;

private:
    std::vector<Point> _points;
    float _length = 0.0f;
};
