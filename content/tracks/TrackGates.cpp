/*
 * Places a layout's gates by turning each lap fraction into a distance along the centre line and
 * taking the frame of the nearest sample.
 */
#include "content/tracks/TrackGates.h"

namespace TrackGates
{
std::vector<TrackGate> Of(const TrackSpline& spline, const TrackData::Variant& variant)
{
    const float direction = variant.Reverse ? -1.0f : 1.0f;
    const float start = variant.Start * spline.Length();
    auto gateAt = [&](float lapFraction)
    {
        // Reversed, with length 1000, Start 0.1 and fraction 0.25, this is 100 - 250 = -150, which
        // IndexAt wraps to 850.
        const TrackSample& s =
            spline.Samples()[spline.IndexAt(start + direction * lapFraction * spline.Length())];
        // Forward and Right flip together, so Up still fits the frame.
        return TrackGate{s.Position, s.Forward * direction, s.Right * direction, s.Up,
                         s.Width + 2.0f * BeyondEdge};
    };
    std::vector<TrackGate> gates;
    gates.reserve(variant.Checkpoints.size() + 1);
    gates.push_back(gateAt(0.0f));
    for (const float at : variant.Checkpoints)
        gates.push_back(gateAt(at));
    return gates;
}
} // namespace TrackGates
