/*
 * Draws the avatar backgrounds by formula instead of loading image files. Each painter turns a
 * position in the picture into a colour; Paint runs one painter over every pixel, adds the shared
 * vignette, grain and rim, and wraps the result in a sprite. The catalogue function does this for
 * the whole table on its first call and registers each sprite under its table index. The order of
 * the table therefore decides which picture an asset ID shows.
 */
#include "content/ui/AvatarBackgrounds.h"

#include "runtime/math/Mathf.h"
#include "runtime/render/Texture2D.h"

#include <cmath>
#include <functional>

using Runtime::Color;

namespace
{
constexpr float Pi = 3.14159265f;

// Clamps t, and the painters count on it: they pass factors below 0 or above 1 to hold a colour
// flat outside its band. The result is opaque whatever the inputs' alpha.
Color Mix(Color a, Color b, float t)
{
    t = Runtime::Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

Color Shade(Color c, float k)
{
    return {Runtime::Mathf::Clamp01(c.r * k), Runtime::Mathf::Clamp01(c.g * k),
            Runtime::Mathf::Clamp01(c.b * k), 1.0f};
}

// Small repeatable grain so flat areas look printed rather than computed.
float Grain(int x, int y)
{
    // Unsigned arithmetic, so the products wrap around in a defined way. The same x and y give the
    // same value on each run, between -0.5 and 0.5.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xFFFF) / 65535.0f - 0.5f;
}

// Eased step from 0 at edge0 to 1 at edge1; the edges must differ, as their gap is the divisor.
// Smooth(0.05, 0.25, 0.10) has t = 0.25 and returns 0.0625 * 2.5, about 0.16.
float Smooth(float edge0, float edge1, float x)
{
    const float t = Runtime::Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// u, v in 0..1 from the bottom left.
using Painter = std::function<Color(float u, float v)>;

const Painter Pictures[10] = {
    // 0: diagonal red and white stripes
    [](float u, float v)
    {
        // The sum u + v runs from 0 to 2 across the diagonal, which makes six full waves: six red
        // and six white stripes. The narrow Smooth band softens their edges.
        const float s = std::sin((u + v) * Pi * 6.0f);
        return Mix(Color(0.78f, 0.07f, 0.09f, 1), Color(0.96f, 0.95f, 0.92f, 1), Smooth(-0.08f, 0.08f, s));
    },
    // 1: chequered flag with a gentle wave in the cloth
    [](float u, float v)
    {
        const float wave = 0.04f * std::sin(u * Pi * 3.0f);
        const int cx = static_cast<int>(std::floor(u * 6.0f));
        // Floor rather than a plain cast: the wave can push v below 0, and a cast would round that
        // towards 0 and merge two rows of squares.
        const int cy = static_cast<int>(std::floor((v + wave) * 6.0f));
        const bool dark = ((cx + cy) & 1) != 0;
        // The cosine follows the slope of the wave above, so the cloth is lit by its tilt, with a
        // factor from 0.70 to 1.0.
        const float light = 0.85f + 0.15f * std::cos(u * Pi * 3.0f + 0.6f);
        return Shade(dark ? Color(0.08f, 0.08f, 0.09f, 1) : Color(0.95f, 0.95f, 0.95f, 1), light);
    },
    // 2: flames rising from the bottom: dark red to orange to yellow tongues
    [](float u, float v)
    {
        const float tongues = 0.18f * std::sin(u * Pi * 7.0f) + 0.08f * std::sin(u * Pi * 17.0f + 1.3f);
        // Heat falls with height, and the tongues fade out towards the top. Without a tongue, v =
        // 0.5 gives 1 - 0.625 = 0.375: a dark red, as orange only joins above 0.45 and yellow
        // above 0.8.
        const float heat = Runtime::Mathf::Clamp01(1.0f - (v - tongues * (1.0f - v)) * 1.25f);
        Color c = Mix(Color(0.18f, 0.02f, 0.02f, 1), Color(0.85f, 0.12f, 0.02f, 1), heat * 1.6f);
        c = Mix(c, Color(1.0f, 0.55f, 0.05f, 1), (heat - 0.45f) * 2.5f);
        return Mix(c, Color(1.0f, 0.93f, 0.45f, 1), (heat - 0.8f) * 5.0f);
    },
    // 3: carbon-fibre twill
    [](float u, float v)
    {
        const float x = u * 16.0f, y = v * 16.0f;
        const int cell = static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y));
        // Takes the cells in diagonal pairs: sums 0 and 1 run one way, 2 and 3 the other, then it
        // repeats. Each row shifts the pattern by one cell, which gives the twill its slant.
        const bool across = (cell & 2) != 0;
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        const float sheen = across ? std::sin(fy * Pi) : std::sin(fx * Pi);
        return Mix(Color(0.06f, 0.06f, 0.07f, 1), Color(0.32f, 0.33f, 0.36f, 1), 0.25f + 0.6f * sheen);
    },
    // 4: blue sunburst
    [](float u, float v)
    {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float a = std::atan2(dy, dx);
        const float r = std::sqrt(dx * dx + dy * dy);
        // Twelve whole waves fit into a full turn, so the rays meet without a seam where the angle
        // jumps from pi to -pi.
        const float ray = Smooth(-0.1f, 0.1f, std::sin(a * 12.0f));
        Color c = Mix(Color(0.02f, 0.18f, 0.55f, 1), Color(0.10f, 0.45f, 0.95f, 1), ray);
        return Mix(Color(0.75f, 0.9f, 1.0f, 1), c, Smooth(0.02f, 0.35f, r));
    },
    // 5: green with two white racing stripes edged in black
    [](float u, float)
    {
        // Distance to the nearer stripe's middle. White covers 0.34 to 0.46 and 0.54 to 0.66, with
        // a black edge 0.015 wide on both sides of each.
        const float d = std::min(std::abs(u - 0.40f), std::abs(u - 0.60f));
        if (d < 0.06f)
            return Color(0.96f, 0.96f, 0.94f, 1);
        if (d < 0.075f)
            return Color(0.05f, 0.05f, 0.05f, 1);
        return Color(0.02f, 0.38f, 0.18f, 1);
    },
    // 6: sunset: violet sky to orange, sun disc over dark sea
    [](float u, float v)
    {
        Color c = Mix(Color(1.0f, 0.55f, 0.15f, 1), Color(0.35f, 0.10f, 0.45f, 1), (v - 0.35f) * 1.6f);
        // The disc's middle lies just above the horizon at 0.35, and the sea below replaces the
        // colour outright, so the sun looks partly set.
        const float dx = u - 0.5f, dy = v - 0.38f;
        c = Mix(c, Color(1.0f, 0.88f, 0.45f, 1), 1.0f - Smooth(0.17f, 0.19f, std::sqrt(dx * dx + dy * dy)));
        if (v < 0.35f)
        {
            const float ripple = 0.5f + 0.5f * std::sin(v * 90.0f + std::sin(u * 20.0f));
            c = Mix(Color(0.10f, 0.05f, 0.20f, 1), Color(0.9f, 0.45f, 0.2f, 1),
                    ripple * (1.0f - Smooth(0.05f, 0.25f, std::abs(u - 0.5f))) * 0.6f);
        }
        return c;
    },
    // 7: amber honeycomb
    [](float u, float v)
    {
        const float size = 0.09f;
        // Converts the point to axial coordinates on a grid of flat-topped hexagons, where size is
        // the distance from centre to corner. The third coordinate is implied, because the three
        // must add up to zero.
        const float qx = (u * 2.0f / 3.0f) / size;
        const float qy = (-u / 3.0f + v * std::sqrt(3.0f) / 3.0f) / size;
        float rx = std::round(qx), ry = std::round(qy);
        const float rz = std::round(-qx - qy);
        const float dx = std::abs(rx - qx), dy = std::abs(ry - qy), dz = std::abs(rz + qx + qy);
        // Rounding each coordinate alone can break the zero sum, so the one with the largest error
        // is rebuilt from the other two. For 0.4, 0.4, -0.8 rounding gives 0, 0, -1; ry is rebuilt
        // as 1 and the sum is zero again. If the third is worst, rx and ry already stand.
        if (dx > dy && dx > dz)
            rx = -ry - rz;
        else if (dy > dz)
            ry = -rx - rz;
        const float cx = size * 1.5f * rx;
        const float cy = size * std::sqrt(3.0f) * (ry + rx * 0.5f);
        // Distance from the cell's centre in units of size: 1 at a corner and about 0.87 at the
        // middle of a side, so the dark wall from 0.78 to 0.88 runs along the whole border.
        const float d = std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy)) / size;
        const Color cellColor = Mix(Color(0.95f, 0.62f, 0.05f, 1), Color(0.70f, 0.35f, 0.02f, 1), d * 1.1f);
        return Mix(cellColor, Color(0.2f, 0.1f, 0.02f, 1), Smooth(0.78f, 0.88f, d));
    },
    // 8: yellow lightning bolt on a storm-grey ground
    [](float u, float v)
    {
        const Color sky = Mix(Color(0.12f, 0.13f, 0.17f, 1), Color(0.30f, 0.32f, 0.40f, 1), v);
        // A triangle wave of two and a half periods over the height, swinging the bolt between
        // 0.32 and 0.68: v = 0 gives 0.32 and v = 0.2 gives 0.68.
        const float zig =
            0.5f + 0.18f * (2.0f * std::abs(2.0f * (v * 2.5f - std::floor(v * 2.5f + 0.5f))) - 1.0f);
        const float d = std::abs(u - zig);
        Color c = Mix(sky, Color(0.55f, 0.55f, 0.2f, 1), (1.0f - Smooth(0.0f, 0.2f, d)) * 0.6f);
        return Mix(c, Color(1.0f, 0.92f, 0.2f, 1), 1.0f - Smooth(0.035f, 0.05f, d));
    },
    // 9: starfield on deep purple
    [](float u, float v)
    {
        Color c =
            Mix(Color(0.05f, 0.02f, 0.12f, 1), Color(0.30f, 0.08f, 0.42f, 1), 1.0f - std::abs(u + v - 1.0f));
        const int gx = static_cast<int>(u * 24.0f), gy = static_cast<int>(v * 24.0f);
        // One hash per grid cell decides whether it holds a star; values above 0.38 in a range of
        // -0.5 to 0.5 pick about 12% of the cells. The star fades out 0.3 of a cell from the
        // centre, so it is never cut at a cell's border.
        const float star = Grain(gx * 7 + 3, gy * 13 + 1);
        if (star > 0.38f)
        {
            const float fx = u * 24.0f - static_cast<float>(gx) - 0.5f,
                        fy = v * 24.0f - static_cast<float>(gy) - 0.5f;
            c = Mix(c, Color(1, 1, 0.95f, 1), 1.0f - Smooth(0.05f, 0.3f, std::sqrt(fx * fx + fy * fy)));
        }
        return c;
    },
};

// The index is used unchecked and must be 0 to 9.
std::shared_ptr<Runtime::Sprite> Paint(int index)
{
    const int n = AvatarBackgroundSize;
    auto texture = std::make_shared<Runtime::Texture2D>(n, n);
    texture->SetName("AvatarBackground" + std::to_string(index));
    std::vector<Runtime::Color32> pixels(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            // Samples at pixel centres, so u and v stay strictly between 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
            Color c = Pictures[index](u, v);
            // A soft vignette and a thin dark rim make it read as a badge.
            const float dx = u - 0.5f, dy = v - 0.5f;
            // Darkens by the squared distance from the middle, down to 0.65 in the corners, with
            // grain of at most 0.015 either way.
            float k = 1.0f - 0.35f * (dx * dx + dy * dy) * 2.0f + 0.03f * Grain(x, y);
            const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
            // The rim starts at 55% brightness and is gone 0.035 of the side inwards, about 4.5
            // pixels of 128.
            k *= 0.55f + 0.45f * Smooth(0.0f, 0.035f, edge);
            pixels[static_cast<size_t>(y * n + x)] = Runtime::Color32(Shade(c, k));
        }
    texture->SetPixels(std::move(pixels));
    texture->SetWrap(Runtime::TextureWrapMode::Clamp);
    texture->SetFilter(Runtime::FilterMode::Trilinear);
    texture->Apply(true);
    return Runtime::Sprite::Create(texture);
}
} // namespace

std::shared_ptr<AvatarPresenter::BackgroundCatalog> AvatarBackgroundCatalog()
{
    // A static local is filled once, even if several threads ask at the same time. The first call
    // pays for painting all ten pictures, and later callers share the same object.
    static const std::shared_ptr<AvatarPresenter::BackgroundCatalog> catalog = []
    {
        std::shared_ptr<Runtime::Sprite> first = Paint(0);
        auto made = std::make_shared<AvatarPresenter::BackgroundCatalog>(first);
        // The sprite given to the constructor is registered as ID 0 too, so it is painted only
        // once.
        made->Add(0, first);
        for (int i = 1; i < 10; ++i)
            made->Add(i, Paint(i));
        return made;
    }();
    return catalog;
}
