/*
 * Turns colours into text and back, and moves them between sRGB and linear light and between RGB
 * and HSV. Parsing takes one of two paths on the first character, a name table or hex digits, and
 * both end in bytes that ByteToUnit divides by 255. Formatting goes the other way through one
 * shared helper that clamps and rounds. The only shared data is a constant table, so calls can
 * come in any order.
 */
#include "runtime/math/Color.h"

#include <array>
#include <cstdint>

namespace Runtime
{

namespace
{

// rgb is packed as 0xRRGGBB. Names must be lower case, since EqualsIgnoreCase folds only the text
// it is given.
struct NamedColor
{
    std::string_view name;
    std::uint32_t rgb;
};

// The names designers type into colour cells.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

bool EqualsIgnoreCase(std::string_view text, std::string_view lowerName)
{
    if (text.size() != lowerName.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lowerName[i])
        {
            return false;
        }
    }
    return true;
}

constexpr float ByteToUnit(int v)
{
    return static_cast<float>(v) / 255.0f;
}

float ToLinear(float c)
{
    // Values at or below the threshold, negatives included, take the straight segment, so pow
    // never sees a negative base.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c)
{
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

std::string ToHex(Color c, bool alpha)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    const int count = alpha ? 4 : 3;
    for (int i = 0; i < count; ++i)
    {
        // Clamping keeps v within 0 to 255, so both nibble lookups stay inside digits. Adding 0.5
        // rounds: 0.5 gives 128, written as 80.
        const int v = static_cast<int>(Mathf::Clamp01(c[i]) * 255.0f + 0.5f);
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

} // namespace

bool Color::TryParseHtmlString(std::string_view text, Color& out)
{
    if (text.empty())
    {
        return false;
    }
    if (text[0] != '#')
    {
        for (const NamedColor& n : kNamedColors)
        {
            if (EqualsIgnoreCase(text, n.name))
            {
                out = {ByteToUnit((n.rgb >> 16) & 0xFF), ByteToUnit((n.rgb >> 8) & 0xFF),
                       ByteToUnit(n.rgb & 0xFF), 1};
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    int nibbles[8] = {};
    // Only eight digits fit in nibbles; longer text stops here and is refused by the switch below.
    for (std::size_t i = 0; i < hex.size() && i < 8; ++i)
    {
        nibbles[i] = HexDigit(hex[i]);
        if (nibbles[i] < 0)
        {
            return false;
        }
    }
    // Alpha starts at 255, so the three- and six-digit forms come out opaque.
    int channels[4] = {0, 0, 0, 255};
    switch (hex.size())
    {
    case 3: // #RGB, #RGBA: each digit stands for itself twice (F -> FF)
    case 4:
        for (std::size_t i = 0; i < hex.size(); ++i)
        {
            // Times 17 is the same as d * 16 + d: 8 becomes 136, which is 0x88.
            channels[i] = nibbles[i] * 17;
        }
        break;
    case 6:
    case 8:
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
        {
            channels[i] = nibbles[2 * i] * 16 + nibbles[2 * i + 1];
        }
        break;
    default:
        return false;
    }
    out = {ByteToUnit(channels[0]), ByteToUnit(channels[1]), ByteToUnit(channels[2]),
           ByteToUnit(channels[3])};
    return true;
}

std::string Color::ToHtmlStringRGB(Color c)
{
    return ToHex(c, false);
}
std::string Color::ToHtmlStringRGBA(Color c)
{
    return ToHex(c, true);
}

Color Color::Linear() const
{
    return {ToLinear(r), ToLinear(g), ToLinear(b), a};
}
Color Color::Gamma() const
{
    return {ToGamma(r), ToGamma(g), ToGamma(b), a};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v)
{
    const float maxC = rgb.MaxColorComponent();
    const float minC = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // A grey has no hue; returning here also avoids dividing by a zero delta.
    if (delta <= 0.0f)
    {
        h = 0.0f;
        return;
    }
    float hue = 0.0f;
    if (maxC == rgb.r)
    {
        hue = (rgb.g - rgb.b) / delta;
    }
    else if (maxC == rgb.g)
    {
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    }
    else
    {
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    }
    // The red case can give a negative hue: magenta (1, 0, 1) yields -1, and Repeat wraps -1/6 to
    // about 0.833.
    h = Mathf::Repeat(hue / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v)
{
    if (s <= 0.0f)
    {
        return {v, v, v, 1};
    }
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return its upper bound after rounding, as for a tiny negative h, which makes
    // sector 6. Capping i at 5 then gives f = 1 and q = p, which is still red.
    const int i = Mathf::Min(static_cast<int>(sector), 5);
    const float f = sector - static_cast<float>(i);
    // p is the lowest channel, q falls and t rises across a sector. For h = 0.5 and s = v = 1, i
    // is 3 and f is 0, giving cyan (0, 1, 1).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i)
    {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}

} // namespace Runtime
