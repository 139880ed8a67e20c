/*
 * Paints a track layout into a pixel buffer and wraps it in a sprite. The centre line is sampled
 * and flattened to X and Z, and a grid is sized around it. A first pass stores each pixel's
 * distance from the road's edge, taking the minimum over the segments, and a second turns
 * distances into colours. The start line and then the arrow are painted over that, so this order
 * matters. Grid converts between pixels and metres for the passes that work on positions.
 */
#include "content/tracks/MinimapPicture.h"

#include "content/tracks/TrackSpline.h"
#include "runtime/math/Color32.h"
#include "runtime/math/Mathf.h"
#include "runtime/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using Runtime::Color32;
using Runtime::Vector2;

namespace
{
constexpr float EdgeWidth = 1.2f;      // metres of dark kerb inside the road's edge
constexpr float StartHalfDepth = 1.5f; // metres of the start line along the road
constexpr float ArrowGap = 1.0f;       // metres between the start line and the arrow
constexpr float ArrowLength = 5.0f;    // metres
const Color32 RoadColor{222, 226, 232, 245};
const Color32 EdgeColor{22, 26, 36, 245};
const Color32 StartLight{255, 255, 255, 255};
const Color32 StartDark{20, 20, 20, 255};

// Drops the height and makes world Z the picture's Y. Roads that cross at different heights
// therefore merge into one shape.
Vector2 Flat(const Runtime::Vector3& v)
{
    return {v.x, v.z};
}

// Distance from p to the segment ab, and where along it (0..1) the nearest point is.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float& along)
{
    const Vector2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // Projects p onto the segment and clamps to its ends. When a and b coincide, the length is
    // zero; along stays 0 and the result is the plain distance to a, with no division by zero.
    along =
        length2 > 0.0f ? Runtime::Mathf::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2) : 0.0f;
    const Vector2 d = p - (a + ab * along);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

Color32 WithAlpha(Color32 c, float k)
{
    // Adding 0.5 rounds to the nearest step instead of cutting down: alpha 245 at k = 0.5 gives
    // 122.5, then 123.
    c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * Runtime::Mathf::Clamp01(k) + 0.5f);
    return c;
}

// Picture grid: pixel (x, y) has its centre at origin + (x + 0.5, y + 0.5) / ppm metres.
struct Grid
{
    int Width = 0;
    int Height = 0;
    Vector2 Origin;
    float Ppm = 1.0f;

    // At 2 pixels per metre, pixel 0 has its centre 0.25 m from the origin and pixel 1 at 0.75 m.
    Vector2 At(int x, int y) const
    {
        return {Origin.x + (static_cast<float>(x) + 0.5f) / Ppm,
                Origin.y + (static_cast<float>(y) + 0.5f) / Ppm};
    }
    // The pixel rows and columns whose centres may lie within the box low..high.
    void Span(Vector2 low, Vector2 high, int& x0, int& y0, int& x1, int& y1) const
    {
        // Rounds outward, so no centre inside the box is missed, then clamps to the picture. For a
        // box wholly outside, the first index ends up past the last and the callers' loops do not
        // run.
        x0 = std::max(0, static_cast<int>(std::floor((low.x - Origin.x) * Ppm)));
        y0 = std::max(0, static_cast<int>(std::floor((low.y - Origin.y) * Ppm)));
        x1 = std::min(Width - 1, static_cast<int>(std::ceil((high.x - Origin.x) * Ppm)));
        y1 = std::min(Height - 1, static_cast<int>(std::ceil((high.y - Origin.y) * Ppm)));
    }
};
} // namespace

std::shared_ptr<Runtime::Sprite> MinimapPicture::Make(const TrackData& data, int variant,
                                                      float pixelsPerMetre)
{
    // A missing layout, fewer than two points or a scale that is not positive gives null, so
    // callers must check the result.
    if (variant < 0 || variant >= static_cast<int>(data.Variants.size()) || data.Points.size() < 2 ||
        pixelsPerMetre <= 0.0f)
        return nullptr;
    const TrackSpline spline(data.Points, data.SampleSpacing);
    const std::vector<TrackSample>& samples = spline.Samples();
    if (samples.size() < 2)
        return nullptr;

    // The same centre as the track scene's "MinimapCenter": the middle of the centre line's bounds.
    Vector2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    // Starting from inverted bounds lets the first sample set both corners.
    Vector2 high = low * -1.0f;
    for (const TrackSample& s : samples)
    {
        low = Vector2(std::min(low.x, s.Position.x), std::min(low.y, s.Position.z));
        high = Vector2(std::max(high.x, s.Position.x), std::max(high.y, s.Position.z));
    }
    const Vector2 centre = (low + high) * 0.5f;
    // Half the picture's size: the farthest reach from the centre on each axis, including half the
    // road's width and the margin. Being symmetric about the centre, the picture may leave more
    // than Margin free on the side where the road is narrower.
    Vector2 half;
    for (const TrackSample& s : samples)
    {
        const float reach = s.Width * 0.5f + Margin;
        half = Vector2(std::max(half.x, std::abs(s.Position.x - centre.x) + reach),
                       std::max(half.y, std::abs(s.Position.z - centre.y) + reach));
    }

    Grid grid;
    grid.Ppm = pixelsPerMetre;
    // Rounded up so nothing is cut off: a half size of 100.3 m at 2 pixels per metre is 401.2, so
    // 402 pixels.
    grid.Width = static_cast<int>(std::ceil(half.x * 2.0f * pixelsPerMetre));
    grid.Height = static_cast<int>(std::ceil(half.y * 2.0f * pixelsPerMetre));
    // Centred exactly, so the pivot is the middle whatever the rounding.
    grid.Origin = centre - Vector2(static_cast<float>(grid.Width), static_cast<float>(grid.Height)) *
                               (0.5f / pixelsPerMetre);

    // Per pixel, how far outside the road's edge it lies (negative inside), over every segment.
    std::vector<float> outside(static_cast<size_t>(grid.Width) * static_cast<size_t>(grid.Height),
                               std::numeric_limits<float>::max());
    // Distances are combined before anything is coloured. Painting segment by segment would draw
    // one segment's dark edge across the next one's surface at each joint. The modulo joins the
    // last sample to the first, closing the loop.
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const TrackSample& from = samples[i];
        const TrackSample& to = samples[(i + 1) % samples.size()];
        const Vector2 a = Flat(from.Position);
        const Vector2 b = Flat(to.Position);
        // The extra metre leaves room for the soft rim, which is one pixel wide: 0.5 m at the
        // default scale. It is enough while there is at least one pixel per metre.
        const float reach = std::max(from.Width, to.Width) * 0.5f + 1.0f;
        int x0, y0, x1, y1;
        grid.Span(Vector2(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach),
                  Vector2(std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach), x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                float along = 0.0f;
                const float d = SegmentDistance(grid.At(x, y), a, b, along);
                // The width is blended along the segment: from 10 m to 14 m, a quarter of the way
                // along, it is 11 m, so half is 5.5 m.
                const float halfWidth = (from.Width + (to.Width - from.Width) * along) * 0.5f;
                float& cell = outside[static_cast<size_t>(y) * static_cast<size_t>(grid.Width) +
                                      static_cast<size_t>(x)];
                cell = std::min(cell, d - halfWidth);
            }
    }

    std::vector<Color32> pixels(outside.size(), Color32(0, 0, 0, 0));
    const float pixel = 1.0f / pixelsPerMetre;
    for (size_t i = 0; i < outside.size(); ++i)
    {
        // At 2 pixels per metre, 0.25 m outside gives the edge colour at half strength, 1 m inside
        // gives full edge colour, and 3 m inside gives road.
        const float s = outside[i];
        if (s >= pixel)
            continue;
        if (s > 0.0f)
            pixels[i] = WithAlpha(EdgeColor, 1.0f - s / pixel); // soft outer rim
        else if (s > -EdgeWidth)
            pixels[i] = EdgeColor;
        else
            pixels[i] = RoadColor;
    }

    // The start line across the road, in two rows of squares.
    const TrackData::Variant& layout = data.Variants[static_cast<size_t>(variant)];
    // Start is a fraction of the lap, turned into metres here and then into the index of a sample.
    const TrackSample& start = samples[spline.IndexAt(layout.Start * spline.Length())];
    const Vector2 forward = Flat(start.Forward).Normalized();
    // A quarter turn clockwise: forward (0, 1), up the picture, gives right (1, 0).
    const Vector2 right(forward.y, -forward.x);
    const Vector2 at = Flat(start.Position);
    const float halfWidth = start.Width * 0.5f - EdgeWidth;
    const float square = StartHalfDepth;
    // Adding the line's half width and the arrow's far end gives a square that holds both at
    // whatever angle the road runs.
    const float reach = halfWidth + StartHalfDepth + ArrowGap + ArrowLength;
    int x0, y0, x1, y1;
    grid.Span(at - Vector2(reach, reach), at + Vector2(reach, reach), x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const Vector2 d = grid.At(x, y) - at;
            const float depth = d.x * forward.x + d.y * forward.y;
            const float across = d.x * right.x + d.y * right.y;
            if (std::abs(depth) >= StartHalfDepth || std::abs(across) >= halfWidth)
                continue;
            // Counting from the left end keeps the column from going negative. With a half width
            // of 5 m, across = -5 is the limit of column 0 and across = 0 falls in column 3. The
            // last column is narrower when the width is not a multiple of 1.5 m.
            const int column = static_cast<int>(std::floor((across + halfWidth) / square));
            const int row = depth < 0.0f ? 0 : 1;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(grid.Width) + static_cast<size_t>(x)] =
                ((column + row) & 1) != 0 ? StartDark : StartLight;
        }

    // An arrow just past the line, pointing the way the layout is driven.
    const float direction = layout.Reverse ? -1.0f : 1.0f;
    const Vector2 ahead = forward * direction;
    const Vector2 side(ahead.y, -ahead.x);
    const float arrowHalfWidth = halfWidth * 0.45f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const Vector2 d = grid.At(x, y) - at;
            // Measured from the arrow's base, 2.5 m past the middle of the start line, so the tip
            // lies at 5.
            const float along = d.x * ahead.x + d.y * ahead.y - (StartHalfDepth + ArrowGap);
            const float across = std::abs(d.x * side.x + d.y * side.y);
            if (along < 0.0f || along > ArrowLength)
                continue;
            // The allowed half width shrinks evenly to zero at the tip. With a base of 2.25 m, it
            // is 1.125 m halfway along.
            if (across <= arrowHalfWidth * (1.0f - along / ArrowLength))
                pixels[static_cast<size_t>(y) * static_cast<size_t>(grid.Width) + static_cast<size_t>(x)] =
                    EdgeColor;
        }

    auto texture = std::make_shared<Runtime::Texture2D>(grid.Width, grid.Height, Color32(0, 0, 0, 0));
    texture->SetPixels(std::move(pixels));
    texture->Apply();
    return Runtime::Sprite::Create(texture, {}, {0.5f, 0.5f}, pixelsPerMetre);
}
