/*
 * Paints small pictures pixel by pixel and hands them out as shared textures. Each picture starts
 * as a Canvas, is built up from back to front with its shape and text helpers, and leaves through
 * Done, which names the texture and sets its wrap mode. The drawing helpers end in Canvas::Put,
 * which clips, so shapes may run over the edge. The public functions keep their results in
 * function-local statics: the first call paints, and later calls return the same textures, so a
 * change made to one shows wherever it is used.
 */
#include "content/tracks/dressing/EffectTextures.h"

#include "runtime/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

using Runtime::Color32;
using Runtime::Texture2D;

namespace
{
// 5×7 capitals, digits and a few signs; each row is five columns, '#' lit.
struct Glyph
{
    char Char;
    std::array<const char*, 7> Rows;
};

// Only the characters the posters need are here, and there are no lower-case letters. A character
// without an entry, such as a space, draws nothing but still takes up its cell in Text.
constexpr Glyph Font[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
};

const Glyph* Find(char c)
{
    for (const Glyph& g : Font)
        if (g.Char == c)
            return &g;
    return nullptr;
}

Color32 Mix(Color32 a, Color32 b, float t)
{
    auto m = [t](uint8_t x, uint8_t y)
    { return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Paints in picture coordinates (x right, y down from the top row).
class Canvas
{
public:
    Canvas(int w, int h) : _texture(std::make_shared<Texture2D>(w, h, Color32{0, 0, 0, 255})), _w(w), _h(h) {}

    int W() const { return _w; }
    int H() const { return _h; }

    void Put(int x, int y, Color32 c)
    {
        // Callers count rows from the top while the texture is written with row 0 at the other
        // end: on a 104-pixel-high poster, y = 0 goes to row 103. Points outside are dropped,
        // which lets the shapes overhang.
        if (x >= 0 && y >= 0 && x < _w && y < _h)
            _texture->SetPixel(x, _h - 1 - y, c);
    }
    void Rect(int x0, int y0, int w, int h, Color32 c)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                Put(x, y, c);
    }
    void VerticalGradient(Color32 top, Color32 bottom)
    {
        // Dividing by _h - 1 makes the last row exactly `bottom`. The canvas must be at least two
        // rows high, or this divides by zero.
        for (int y = 0; y < _h; ++y)
            Rect(0, y, _w, 1, Mix(top, bottom, static_cast<float>(y) / static_cast<float>(_h - 1)));
    }
    void Disc(float cx, float cy, float r, Color32 c)
    {
        // The casts cut off the fraction, so the upper bounds go one further; the distance test
        // then decides which pixels belong to the disc.
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r) + 1; ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r) + 1; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    Put(x, y, c);
    }
    // A filled convex polygon.
    void Polygon(std::initializer_list<std::pair<float, float>> points, Color32 c)
    {
        float minY = 1e9f, maxY = -1e9f;
        for (auto [x, y] : points)
        {
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        // An initializer_list cannot be indexed, and the edge loop has to join the last point back
        // to the first.
        const std::vector<std::pair<float, float>> p(points);
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
        {
            // Each row is tested along its middle. A convex outline crosses that line at two
            // points at most, so the smallest and largest crossing bound the whole span; a concave
            // shape would have its notches filled in.
            const float sy = static_cast<float>(y) + 0.5f;
            float lo = 1e9f, hi = -1e9f;
            for (size_t i = 0; i < p.size(); ++i)
            {
                auto [x0, y0] = p[i];
                auto [x1, y1] = p[(i + 1) % p.size()];
                // Both ends on the same side means no crossing. This also skips horizontal edges,
                // so the division below never has a zero divisor, and a corner shared by two edges
                // is not counted twice.
                if ((sy < y0) == (sy < y1))
                    continue;
                const float x = x0 + (sy - y0) / (y1 - y0) * (x1 - x0);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            // The right end is left out: crossings at 15.1 and 23.1 fill pixels 16 to 22. A row
            // without crossings keeps lo above hi and paints nothing.
            for (int x = static_cast<int>(std::ceil(lo)); x < static_cast<int>(hi); ++x)
                Put(x, y, c);
        }
    }
    int TextWidth(std::string_view text, int scale) const
    {
        // Each character takes five columns and a gap, and the gap after the last one is taken
        // off. "MONTARO" at scale 6 is 7 * 36 - 6 = 246 wide, so CentredText starts it at x = 5 on
        // a 256-wide poster.
        return static_cast<int>(text.size()) * 6 * scale - scale;
    }
    void Text(std::string_view text, int x, int y, int scale, Color32 c, Color32 shadow = {0, 0, 0, 0})
    {
        for (char ch : text)
        {
            if (const Glyph* g = Find(ch))
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (g->Rows[static_cast<size_t>(row)][col] == '#')
                        {
                            // The shadow is shifted right and down by half a cell, so it only
                            // reaches glyph cells painted later. Drawing it just before its own
                            // cell therefore leaves the lit cells on top. A shadow with zero
                            // alpha, the default, is skipped.
                            if (shadow.a > 0)
                                Rect(x + col * scale + scale / 2, y + row * scale + scale / 2, scale, scale,
                                     shadow);
                            Rect(x + col * scale, y + row * scale, scale, scale, c);
                        }
            x += 6 * scale;
        }
    }
    void CentredText(std::string_view text, int y, int scale, Color32 c, Color32 shadow = {0, 0, 0, 0})
    {
        Text(text, (_w - TextWidth(text, scale)) / 2, y, scale, c, shadow);
    }
    // A car seen from the side, nose to the right, its wheels resting on `ground`.
    void Car(float x, float ground, float length, Color32 paint)
    {
        // The heights are multiples of h, so the car keeps its proportions at any length: 150
        // gives h = 33 and a roof about 56 pixels above `ground`. The parts overlap and must be
        // painted in this order: body, cabin, glass, wheels.
        const float h = length * 0.22f;
        const Color32 glass{150, 200, 235, 255};
        Polygon({{x, ground - h * 0.45f},
                 {x + length * 0.04f, ground - h},
                 {x + length * 0.92f, ground - h * 0.85f},
                 {x + length, ground - h * 0.45f},
                 {x + length, ground - h * 0.2f},
                 {x, ground - h * 0.2f}},
                paint);
        Polygon({{x + length * 0.22f, ground - h},
                 {x + length * 0.36f, ground - h * 1.7f},
                 {x + length * 0.62f, ground - h * 1.7f},
                 {x + length * 0.8f, ground - h * 0.9f}},
                paint);
        Polygon({{x + length * 0.28f, ground - h * 1.02f},
                 {x + length * 0.38f, ground - h * 1.55f},
                 {x + length * 0.6f, ground - h * 1.55f},
                 {x + length * 0.72f, ground - h * 1.02f}},
                glass);
        for (float at : {0.2f, 0.8f})
        {
            Disc(x + length * at, ground - h * 0.22f, h * 0.42f, Color32{25, 25, 28, 255});
            Disc(x + length * at, ground - h * 0.22f, h * 0.2f, Color32{190, 190, 195, 255});
        }
    }
    // A right-pointing chevron, its tip at (x + w, cy).
    void Chevron(float x, float cy, float w, float h, float thickness, Color32 c)
    {
        // Two mirrored slanted bands meet at cy. `thickness` is measured along x, not across the
        // band, and must be less than w for the arms to slant to the right.
        Polygon({{x, cy - h * 0.5f}, {x + thickness, cy - h * 0.5f}, {x + w, cy}, {x + w - thickness, cy}},
                c);
        Polygon({{x + w - thickness, cy}, {x + w, cy}, {x + thickness, cy + h * 0.5f}, {x, cy + h * 0.5f}},
                c);
    }
    // A frame round the edge.
    void Border(int width, Color32 c)
    {
        Rect(0, 0, _w, width, c);
        Rect(0, _h - width, _w, width, c);
        Rect(0, 0, width, _h, c);
        Rect(_w - width, 0, width, _h, c);
    }

    std::shared_ptr<Texture2D> Done(std::string name)
    {
        _texture->SetName(std::move(name));
        // Clamping keeps filtering at one edge from picking up colour from the opposite edge. A
        // picture meant to tile has to change this after Done, as Chevrons does.
        _texture->SetWrap(Runtime::TextureWrapMode::Clamp);
        return _texture;
    }

private:
    std::shared_ptr<Texture2D> _texture;
    int _w, _h;
};

constexpr Color32 White{250, 250, 250, 255};
constexpr Color32 Shadow{20, 20, 30, 200};
constexpr int PosterW = 256, PosterH = 104;

std::shared_ptr<Texture2D> NamePoster()
{
    Canvas c(PosterW, PosterH);
    c.VerticalGradient({235, 70, 40, 255}, {150, 20, 60, 255});
    // The stripes lean 30 pixels to the right on their way up, so they start at negative i;
    // otherwise the top left corner would stay bare. What falls outside is clipped.
    for (int i = -4; i < 20; ++i)
        c.Polygon({{i * 18.0f, 104}, {i * 18.0f + 8, 104}, {i * 18.0f + 38, 0}, {i * 18.0f + 30, 0}},
                  {255, 120, 60, 255});
    c.CentredText("MONTARO", 22, 6, White, Shadow);
    c.Rect(28, 72, 200, 4, {255, 210, 60, 255});
    c.CentredText("RACING", 82, 2, White);
    c.Border(4, {255, 210, 60, 255});
    return c.Done("PosterName");
}

std::shared_ptr<Texture2D> CarPoster(Color32 sky, Color32 paint, std::string_view line, const char* name)
{
    Canvas c(PosterW, PosterH);
    c.VerticalGradient(sky, Mix(sky, White, 0.6f));
    c.Rect(0, 84, PosterW, 20, {60, 60, 66, 255});
    for (int x = 0; x < PosterW; x += 32)
        c.Rect(x, 92, 16, 3, White);
    c.Car(96, 88, 150, paint);
    c.Text("MONTARO", 10, 12, 3, White, Shadow);
    // Text goes on after the car because they can overlap: "SPRINT" at scale 4 runs from x = 10 to
    // 150, while the car starts at 96.
    c.Text(line, 10, 42, 4, {255, 220, 40, 255}, Shadow);
    c.Border(3, White);
    return c.Done(name);
}

std::shared_ptr<Texture2D> ArrowPoster()
{
    Canvas c(PosterW, PosterH);
    c.VerticalGradient({20, 24, 40, 255}, {10, 60, 120, 255});
    // The tips land at x = 58, 92 and 126, just left of the text at 130, and each chevron is 30 %
    // whiter than the one before.
    for (int i = 0; i < 3; ++i)
        c.Chevron(18.0f + i * 34.0f, 52, 40, 70, 14, Mix({60, 220, 255, 255}, White, i * 0.3f));
    c.Text("NITRO", 130, 22, 4, White, Shadow);
    c.Text("BOOST", 130, 60, 4, {60, 220, 255, 255}, Shadow);
    c.Border(3, {60, 220, 255, 255});
    return c.Done("PosterArrows");
}

std::shared_ptr<Texture2D> DriftPoster()
{
    Canvas c(PosterW, PosterH);
    c.VerticalGradient({250, 210, 40, 255}, {240, 150, 20, 255});
    for (int x = 0; x < PosterW; x += 24)
        c.Rect(x, 0, 12, 10, {20, 20, 20, 255});
    // Starting at 12 rather than 0 puts the bottom bars under the gaps of the top row.
    for (int x = 12; x < PosterW; x += 24)
        c.Rect(x, 94, 12, 10, {20, 20, 20, 255});
    c.Text("DRIFT", 16, 26, 7, {25, 25, 30, 255});
    c.Disc(222, 52, 26, White);
    // Two digits at scale 3 are 33 wide and 21 high, so this position centres them on the disc at
    // (222, 52) to within a pixel.
    c.Text("07", 206, 42, 3, {200, 30, 40, 255});
    return c.Done("PosterDrift");
}

std::vector<std::shared_ptr<Texture2D>> MakeCarPictures()
{
    return {CarPoster({40, 130, 220, 255}, {230, 40, 40, 255}, "GT 3", "PosterCarRed"),
            CarPoster({255, 140, 60, 255}, {30, 30, 40, 255}, "TURBO", "PosterCarBlack"),
            CarPoster({70, 190, 120, 255}, {250, 220, 30, 255}, "SPRINT", "PosterCarYellow")};
}
} // namespace

namespace EffectTextures
{
const std::vector<std::shared_ptr<Texture2D>>& CarPictures()
{
    static const std::vector<std::shared_ptr<Texture2D>> pictures = MakeCarPictures();
    return pictures;
}

const std::vector<std::shared_ptr<Texture2D>>& Posters()
{
    static const std::vector<std::shared_ptr<Texture2D>> posters = []
    {
        std::vector<std::shared_ptr<Texture2D>> all{NamePoster(), ArrowPoster(), DriftPoster()};
        // The car posters are the same texture objects that CarPictures returns, not copies; they
        // follow the three other posters in the list.
        for (const auto& car : CarPictures())
            all.push_back(car);
        return all;
    }();
    return posters;
}

std::shared_ptr<Texture2D> Chevrons()
{
    static const std::shared_ptr<Texture2D> texture = []
    {
        Canvas c(64, 64);
        c.Rect(0, 0, 64, 64, {18, 18, 22, 255});
        c.Chevron(14, 32, 36, 52, 13, {255, 205, 30, 255});
        auto t = c.Done("Chevrons");
        // Done has just set Clamp, so this must come after it. The chevron spans x = 14 to 50 of
        // 64, which leaves equal margins and even spacing when the texture repeats.
        t->SetWrap(Runtime::TextureWrapMode::Repeat);
        return t;
    }();
    return texture;
}

std::shared_ptr<Texture2D> Flare()
{
    static const std::shared_ptr<Texture2D> texture = []
    {
        constexpr int N = 64;
        Canvas c(N, N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
            {
                // Pixel centres are mapped to -1..1, which keeps the picture symmetrical: with 64
                // pixels, the first and last land at about -0.98 and +0.98.
                const float dx = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float core = std::exp(-r * r * 9.0f);
                // A thin horizontal streak, as lenses draw bright lamps.
                const float streak = std::exp(-dy * dy * 400.0f) * (1.0f - std::fabs(dx));
                // Core and streak together pass 1 near the centre, and without the clamp the byte
                // below would overflow. Cutting off at r = 1 keeps the corners fully transparent.
                const float v = Runtime::Mathf::Clamp01(core + streak * 0.7f) * (r < 1.0f ? 1.0f : 0.0f);
                const auto b = static_cast<uint8_t>(std::lround(v * 255.0f));
                c.Put(x, y, {255, 255, 255, b});
            }
        return c.Done("Flare");
    }();
    return texture;
}

std::shared_ptr<Texture2D> Mote()
{
    static const std::shared_ptr<Texture2D> texture = []
    {
        constexpr int N = 32;
        Canvas c(N, N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
            {
                const float dx = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
                const float v = Runtime::Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                // The shape is in the alpha alone, over plain white. Squaring softens the falloff:
                // halfway out v is 0.5, which gives an alpha of 64 instead of 128. The clamp above
                // covers the corners, where the distance exceeds 1.
                c.Put(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(v * v * 255.0f))});
            }
        return c.Done("Mote");
    }();
    return texture;
}

std::shared_ptr<Texture2D> Flake()
{
    static const std::shared_ptr<Texture2D> texture = []
    {
        Canvas c(16, 16);
        // The canvas starts out opaque black, so the margin has to be cleared explicitly. Keeping
        // it white at zero alpha stops filtered edges from turning dark.
        c.Rect(0, 0, 16, 16, {255, 255, 255, 0});
        c.Rect(2, 4, 12, 8, {255, 255, 255, 255});
        return c.Done("Flake");
    }();
    return texture;
}
} // namespace EffectTextures
