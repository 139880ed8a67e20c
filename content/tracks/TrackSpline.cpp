/*
 * Builds the closed centre line and answers queries on it. The constructor walks the curve finely
 * and adds up chord lengths, places evenly spaced samples by interpolating in that dense table,
 * then derives each sample's frame from its neighbours. The order matters: spacing needs the total
 * length, and frames need the positions on both sides. The caller must pass at least one control
 * point and a positive spacing.
 */
#include "content/tracks/TrackSpline.h"

#include "runtime/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Runtime::Vector3;

struct Dense
{
    Vector3 Position;
    float Width;
    float Bank;
    float Distance;
};

Vector3 ToVector(const TrackData::ControlPoint& p)
{
    return Vector3(p.X, p.Y, p.Z);
}

float Knot(float previous, Vector3 a, Vector3 b)
{
    // Centripetal parameterisation; a tiny floor keeps repeated points from dividing by zero.
    return previous + std::max(std::sqrt((b - a).Magnitude()), 1e-3f);
}

Vector3 Blend(Vector3 a, Vector3 b, float ta, float tb, float t)
{
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// Evaluates the stretch from p1 to p2 by repeated blending: u = 0 gives p1 and u = 1 gives p2,
// while p0 and p3 only shape the curve between.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u)
{
    const float t0 = 0.0f;
    const float t1 = Knot(t0, p0, p1);
    const float t2 = Knot(t1, p1, p2);
    const float t3 = Knot(t2, p2, p3);
    const float t = Runtime::Mathf::Lerp(t1, t2, u);
    const Vector3 a1 = Blend(p0, p1, t0, t1, t);
    const Vector3 a2 = Blend(p1, p2, t1, t2, t);
    const Vector3 a3 = Blend(p2, p3, t2, t3, t);
    const Vector3 b1 = Blend(a1, a2, t0, t2, t);
    const Vector3 b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

// The slope is zero at both ends, so width and banking pass a control point without a kink. From
// 10 to 14 at u = 0.25, s is 0.15625 and the result 10.625.
float Smooth(float a, float b, float u)
{
    const float s = u * u * (3.0f - 2.0f * u);
    return a + (b - a) * s;
}
} // namespace

TrackSpline::TrackSpline(const std::vector<TrackData::ControlPoint>& points, float spacing)
{
    constexpr int StepsPerSegment = 48;
    const int count = static_cast<int>(points.size());
    // Adding count after the first remainder handles negative indices: with 4 points, -1 gives 3.
    auto at = [&](int i) -> const TrackData::ControlPoint&
    { return points[static_cast<size_t>((i % count + count) % count)]; };

    std::vector<Dense> dense;
    dense.reserve(static_cast<size_t>(count * StepsPerSegment + 1));
    float distance = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const Vector3 p0 = ToVector(at(i - 1)), p1 = ToVector(at(i)), p2 = ToVector(at(i + 1)),
                      p3 = ToVector(at(i + 2));
        for (int s = 0; s < StepsPerSegment; ++s)
        {
            const float u = static_cast<float>(s) / StepsPerSegment;
            const Vector3 position = CatmullRom(p0, p1, p2, p3, u);
            if (!dense.empty())
                distance += (position - dense.back().Position).Magnitude();
            dense.push_back(Dense{position, Smooth(at(i).Width, at(i + 1).Width, u),
                                  Smooth(at(i).Bank, at(i + 1).Bank, u), distance});
        }
    }
    _length = distance + (dense.front().Position - dense.back().Position).Magnitude();
    // Repeats the first point at the full length, so the last samples can interpolate across the
    // seam.
    dense.push_back(Dense{dense.front().Position, dense.front().Width, dense.front().Bank, _length});

    // A whole number of samples keeps the steps equal around the loop: length 1000 at spacing 3
    // gives 333 samples about 3.003 apart.
    const int sampleCount = std::max(8, static_cast<int>(std::lround(_length / spacing)));
    _samples.resize(static_cast<size_t>(sampleCount));
    size_t cursor = 0;
    for (int k = 0; k < sampleCount; ++k)
    {
        const float target = _length * static_cast<float>(k) / static_cast<float>(sampleCount);
        // Targets only grow, so the cursor never has to go back. The bound keeps the cursor + 1
        // read below inside the table.
        while (cursor + 2 < dense.size() && dense[cursor + 1].Distance < target)
            ++cursor;
        const Dense& a = dense[cursor];
        const Dense& b = dense[cursor + 1];
        const float span = b.Distance - a.Distance;
        const float u = span > 0.0f ? Runtime::Mathf::Clamp01((target - a.Distance) / span) : 0.0f;
        TrackSample& sample = _samples[static_cast<size_t>(k)];
        sample.Position = Vector3::Lerp(a.Position, b.Position, u);
        sample.Width = Runtime::Mathf::Lerp(a.Width, b.Width, u);
        sample.Bank = Runtime::Mathf::Lerp(a.Bank, b.Bank, u);
        sample.Distance = target;
    }
    for (int k = 0; k < sampleCount; ++k)
    {
        TrackSample& sample = _samples[static_cast<size_t>(k)];
        const Vector3 next = _samples[static_cast<size_t>((k + 1) % sampleCount)].Position;
        const Vector3 previous = _samples[static_cast<size_t>((k + sampleCount - 1) % sampleCount)].Position;
        sample.Forward = (next - previous).Normalized();
        const Vector3 flatRight = Vector3::Cross(Vector3::Up(), sample.Forward).Normalized();
        const float bank = sample.Bank * Runtime::Mathf::Deg2Rad;
        // Subtracting world up lowers the right-hand edge for positive banking: at 30 degrees it
        // drops 0.5 per unit across.
        sample.Right = (flatRight * std::cos(bank) - Vector3::Up() * std::sin(bank)).Normalized();
        sample.Up = Vector3::Cross(sample.Forward, sample.Right).Normalized();
    }
}

size_t TrackSpline::IndexAt(float distance) const
{
    const float wrapped = Runtime::Mathf::Repeat(distance, _length);
    // Rounding can land one past the end: with length 1000 and 333 samples, distance 999 gives
    // 333, which the remainder below turns into sample 0.
    const size_t index =
        static_cast<size_t>(std::lround(wrapped / _length * static_cast<float>(_samples.size())));
    return index % _samples.size();
}

float TrackSpline::MinimumRadius() const
{
    float minimum = std::numeric_limits<float>::max();
    const size_t n = _samples.size();
    for (size_t k = 0; k < n; ++k)
    {
        const Vector3 a = _samples[(k + n - 1) % n].Position;
        const Vector3 b = _samples[k].Position;
        const Vector3 c = _samples[(k + 1) % n].Position;
        // Circumradius of the three points, seen from above.
        const float abx = b.x - a.x, abz = b.z - a.z, bcx = c.x - b.x, bcz = c.z - b.z, acx = c.x - a.x,
                    acz = c.z - a.z;
        const float cross = std::fabs(abx * bcz - abz * bcx);
        // Points in a straight line have no circle; if no triple bends, the result stays the
        // largest float.
        if (cross < 1e-6f)
            continue;
        // Product of the three sides over four times the area, cross being twice the area. The
        // points (0,0), (1,1), (2,0) give 4 / (2 * 2) = 1.
        const float r =
            std::sqrt((abx * abx + abz * abz) * (bcx * bcx + bcz * bcz) * (acx * acx + acz * acz)) /
            (2.0f * cross);
        minimum = std::min(minimum, r);
    }
    return minimum;
}
