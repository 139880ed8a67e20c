/*
 * Stores the track's closed line and finds the point nearest to a position. Indices may run past
 * either end, because Wrap folds them back onto the loop.
 */
#include "game/race/TrackCenterLine.h"

#include <limits>

void TrackCenterLine::SetPoints(std::vector<Point> points, float length)
{
    _points = std::move(points);
    _length = length;
}

// Needs at least one point, since it divides by the count. In C++ the remainder keeps the sign of
// the index: with 100 points, -3 gives -3, and adding 100 gives 97.
size_t TrackCenterLine::Wrap(int index) const
{
    const int count = static_cast<int>(_points.size());
    int wrapped = index % count;
    if (wrapped < 0)
        wrapped += count;
    return static_cast<size_t>(wrapped);
}

int TrackCenterLine::Nearest(Runtime::Vector3 position, int hint, int window) const
{
    if (_points.empty())
        return -1;
    int from = hint - window;
    int to = hint + window;
    // A window covering the whole loop would visit points twice, so it becomes one full pass. With
    // window 24 that happens at 49 points or fewer.
    if (hint < 0 || 2 * window + 1 >= static_cast<int>(_points.size()))
    {
        from = 0;
        to = static_cast<int>(_points.size()) - 1;
    }
    int best = from;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = from; i <= to; ++i)
    {
        const Runtime::Vector3& p = _points[Wrap(i)].Position;
        const float dx = p.x - position.x;
        const float dz = p.z - position.z;
        // Squared distances order the same way as real ones and save the root. On a tie the
        // earlier point stays.
        const float d = dx * dx + dz * dz;
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<int>(Wrap(best));
}
