/*
 * Builds the decal sprites from shapes described by formulas. Each picture function returns a
 * Picture with a signed distance and a fill, Draw wraps it in a texture that calls Paint when its
 * pixels are wanted, and DecalPictures gathers the sprites into one shared catalogue. Shapes use
 * picture units: y runs from 0 at the bottom to 1 at the top, and x from 0 to 1, or to 2 for the
 * double-width stripes and flames.
 */
#include "content/models/DecalPictures.h"

#include "runtime/math/Mathf.h"
#include "runtime/render/PaintedTexture.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using Runtime::Color;
using Runtime::Vector2;

namespace
{
constexpr int Height = 128;
// Lies inside the edge, so a wider outline eats into the fill and leaves the shape's size alone.
constexpr float OutlinePixels = 3.0f;

// Signed distance to a closed polygon, negative inside.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v)
{
    // Distances stay squared until the return, so one square root serves all the edges.
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
    {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        // Offset from the edge's nearest point; the clamp holds that point between v[i] and v[j].
        const Vector2 b = w - e * Runtime::Mathf::Clamp01(Vector2::Dot(w, e) / Vector2::Dot(e, e));
        d = std::min(d, Vector2::Dot(b, b));
        // An edge is crossed when p.y lies between its ends, lower end included, upper end not, so
        // a line passing through a shared corner counts it once. An odd number of crossings leaves
        // the sign negative, whichever way round the corners run.
        const bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Both functions run after the one that made the picture has returned, so their lambdas must
// capture by value.
struct Picture
{
    int Width = Height;
    // Distance (in picture units, the height being 1) to the shape's edge, negative inside.
    std::function<float(Vector2)> Distance;
    // The fill at a point of the picture.
    std::function<Color(Vector2)> Fill;
    Color Outline{0.08f, 0.08f, 0.1f, 1.0f};
};

void Paint(const Picture& picture, Runtime::Texture2D& texture)
{
    const float pixel = 1.0f / Height;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
        {
            const Vector2 p((x + 0.5f) * pixel, (y + 0.5f) * pixel);
            const float d = picture.Distance(p) / pixel;
            // d is in pixels: −0.5 or less is fully covered, 0 is half covered, and from 0.5 on
            // the pixel is left untouched.
            const float coverage = Runtime::Mathf::Clamp01(0.5f - d);
            if (coverage <= 0.0f)
                continue;
            // Inside the rim the fill, on it the outline, blended over one pixel.
            const float fill = Runtime::Mathf::Clamp01(-d - OutlinePixels + 0.5f);
            // With a 3-pixel outline the mix is all outline at d = −2.5 and all fill at d = −3.5.
            Color c = Color::Lerp(picture.Outline, picture.Fill(p), fill);
            c.a = coverage;
            texture.SetPixel(x, y, c);
        }
    texture.Apply();
}

// Painted at the first draw: a headless race never shows a decal.
std::shared_ptr<Runtime::Sprite> Draw(Picture picture)
{
    // Read before the capture below moves the picture away, since call arguments have no fixed
    // order of evaluation.
    const int width = picture.Width;
    auto texture = std::make_shared<Runtime::PaintedTexture>(
        width, Height, [picture = std::move(picture)](Runtime::Texture2D& t) { Paint(picture, t); });
    return Runtime::Sprite::Create(texture, {}, {0.5f, 0.5f}, static_cast<float>(Height));
}

Picture Stripes()
{
    Picture p;
    p.Width = 2 * Height;
    // Three slanted speed stripes, shorter towards the bottom.
    std::vector<std::vector<Vector2>> stripes;
    for (int i = 0; i < 3; ++i)
    {
        // The lowest stripe (i = 0) spans y 0.1 to 0.3 and starts at x = 0.55; the highest (i = 2)
        // spans 0.68 to 0.88 and starts at 0.05.
        const float y0 = 0.1f + 0.29f * static_cast<float>(i), y1 = y0 + 0.2f;
        const float x0 = 0.05f + 0.25f * static_cast<float>(2 - i), x1 = 1.95f;
        stripes.push_back({{x0, y0}, {x0 + 0.12f, y1}, {x1, y1}, {x1 - 0.12f, y0}});
    }
    p.Distance = [stripes](Vector2 q)
    {
        float d = 1e9f;
        for (const auto& stripe : stripes)
            d = std::min(d, PolygonDistance(q, stripe));
        return d;
    };
    p.Fill = [](Vector2) { return Color(0.97f, 0.97f, 0.97f, 1.0f); };
    return p;
}

Picture Flames()
{
    Picture p;
    p.Width = 2 * Height;
    // Tongues licking backwards (to the right) from a common root on the left.
    struct Tongue
    {
        float Centre, Thickness, Length, Bend;
    };
    const Tongue tongues[] = {{0.5f, 0.26f, 1.9f, 0.05f},
                              {0.75f, 0.16f, 1.45f, 0.12f},
                              {0.25f, 0.16f, 1.5f, -0.1f},
                              {0.9f, 0.08f, 1.0f, 0.06f},
                              {0.1f, 0.08f, 1.05f, -0.05f}};
    std::vector<std::vector<Vector2>> outlines;
    for (const Tongue& t : tongues)
    {
        // Use this reference only within the current turn: the next emplace_back may move the
        // outlines.
        std::vector<Vector2>& outline = outlines.emplace_back();
        constexpr int Steps = 14;
        for (int s = 0; s <= Steps; ++s)
        {
            const float a = static_cast<float>(s) / Steps;
            // Falls to 0 at the tip (a = 1). Sine ripples the upper edge and cosine the lower, so
            // the sides differ: at its root the main tongue reaches 0.208 above its centre and
            // 0.26 below.
            const float half = t.Thickness * std::pow(1.0f - a, 0.7f) * (0.8f + 0.2f * std::sin(a * 9.0f));
            outline.emplace_back(0.05f + a * t.Length, t.Centre + t.Bend * std::sin(a * 3.1f) + half);
        }
        // Returns from tip to root, so the points go once round the tongue.
        for (int s = Steps; s >= 0; --s)
        {
            const float a = static_cast<float>(s) / Steps;
            const float half = t.Thickness * std::pow(1.0f - a, 0.7f) * (0.8f + 0.2f * std::cos(a * 7.0f));
            outline.emplace_back(0.05f + a * t.Length, t.Centre + t.Bend * std::sin(a * 3.1f) - half);
        }
    }
    p.Distance = [outlines](Vector2 q)
    {
        // Where tongues overlap the deepest distance wins, so an edge buried more than 3.5 pixels
        // inside a neighbour shows no outline.
        float d = 1e9f;
        for (const auto& outline : outlines)
            d = std::min(d, PolygonDistance(q, outline));
        return d;
    };
    p.Fill = [](Vector2 q)
    {
        // Yellow at x = 0, orange at 0.9, red from 1.8 on.
        const float u = Runtime::Mathf::Clamp01(q.x / 1.8f);
        const Color yellow(1.0f, 0.93f, 0.3f, 1.0f), orange(1.0f, 0.5f, 0.05f, 1.0f),
            red(0.85f, 0.08f, 0.05f, 1.0f);
        return u < 0.5f ? Color::Lerp(yellow, orange, u * 2.0f) : Color::Lerp(orange, red, u * 2.0f - 1.0f);
    };
    p.Outline = Color(0.35f, 0.02f, 0.02f, 1.0f);
    return p;
}

Picture Star()
{
    Picture p;
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i)
    {
        // Clockwise from the top point.
        const float angle = Runtime::Mathf::Deg2Rad * (90.0f - 36.0f * static_cast<float>(i));
        // Even points are the tips, odd ones the notches: i = 0 lands at (0.5, 0.95), i = 1 at
        // about (0.62, 0.64).
        const float r = i % 2 == 0 ? 0.47f : 0.2f;
        points.emplace_back(0.5f + r * std::cos(angle), 0.48f + r * std::sin(angle));
    }
    p.Distance = [points](Vector2 q) { return PolygonDistance(q, points); };
    p.Fill = [](Vector2 q)
    { return Color::Lerp(Color(1.0f, 0.85f, 0.2f, 1.0f), Color(0.95f, 0.6f, 0.05f, 1.0f), 1.0f - q.y); };
    return p;
}

Picture Lightning()
{
    Picture p;
    const std::vector<Vector2> bolt = {{0.60f, 0.97f}, {0.76f, 0.97f}, {0.57f, 0.58f}, {0.80f, 0.58f},
                                       {0.30f, 0.03f}, {0.45f, 0.47f}, {0.22f, 0.47f}};
    p.Distance = [bolt](Vector2 q) { return PolygonDistance(q, bolt); };
    p.Fill = [](Vector2 q)
    { return Color::Lerp(Color(1.0f, 0.98f, 0.55f, 1.0f), Color(1.0f, 0.82f, 0.1f, 1.0f), 1.0f - q.y); };
    return p;
}

Picture Chequered()
{
    Picture p;
    // A flag waving on its staff, in squares.
    auto wave = [](float x) { return 0.05f * std::sin(x * 6.0f); };
    const std::vector<Vector2> cloth = {{0.14f, 0.35f}, {0.14f, 0.92f}, {0.95f, 0.92f}, {0.95f, 0.35f}};
    const std::vector<Vector2> staff = {{0.06f, 0.04f}, {0.06f, 0.96f}, {0.12f, 0.96f}, {0.12f, 0.04f}};
    // Bends the cloth by shifting the sample point the opposite way. The wave's slope stays within
    // 0.3, so the distance is only slightly off and the outline keeps nearly its width.
    p.Distance = [wave, cloth, staff](Vector2 q)
    { return std::min(PolygonDistance(Vector2(q.x, q.y - wave(q.x)), cloth), PolygonDistance(q, staff)); };
    p.Fill = [wave](Vector2 q)
    {
        // 0.13 falls in the gap between the staff (up to 0.12) and the cloth (from 0.14).
        if (q.x < 0.13f)
            return Color(0.75f, 0.75f, 0.78f, 1.0f);
        // Six columns by four rows. Rim pixels just outside the cloth give an index of −1, which
        // floor keeps apart from 0, and comparing the remainder with 0 works for negative sums
        // too.
        const int cx = static_cast<int>(std::floor((q.x - 0.14f) / 0.135f));
        const int cy = static_cast<int>(std::floor((q.y - wave(q.x) - 0.35f) / 0.143f));
        return (cx + cy) % 2 == 0 ? Color(0.97f, 0.97f, 0.97f, 1.0f) : Color(0.1f, 0.1f, 0.12f, 1.0f);
    };
    return p;
}
} // namespace

std::shared_ptr<const CarDecalSpriteCatalogue> DecalPictures()
{
    static const std::shared_ptr<const CarDecalSpriteCatalogue> catalogue = []
    {
        auto decals = std::make_shared<CarDecalSpriteCatalogue>();
        // The position in this list is the StorageID, so new pictures go at the end.
        decals->Decals = {nullptr,      nullptr,           Draw(Stripes()),  Draw(Flames()),
                          Draw(Star()), Draw(Lightning()), Draw(Chequered())};
        return decals;
    }();
    return catalogue;
}
