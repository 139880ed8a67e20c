/*
 * Turns UTF-8 text into aligned glyph quads, or only into the size they would take. Layout and
 * Measure both go through Run, where Decode fills _chars, BreakLines cuts it into index ranges in
 * _lines, and LineWidth gives the width each line is aligned by. That order matters, since every
 * stage reads what the one before it left in the shared buffers. NextCodepoint and AppendUtf8
 * stand apart from the class and convert between bytes and code points.
 */
#include "runtime/ui/TextLayout.h"

#include "runtime/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runtime::UI
{

// The first byte is read unchecked, so `at` must be below text.size() on entry. The lead byte
// gives the count of continuation bytes and the top bits, and each continuation adds six more: E2
// 82 AC starts as 2, becomes 0x82, then 0x20AC.
uint32_t NextCodepoint(std::string_view text, size_t& at)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at++);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    uint32_t code = 0;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        extra = 1;
        code = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        extra = 2;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        extra = 3;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0xFFFD;
    for (int i = 0; i < extra; ++i)
    {
        if (at >= text.size())
            return 0xFFFD;
        const uint8_t next = byte(at);
        // `at` still points to the offending byte, so the next call reads it as a lead: C3 41
        // gives U+FFFD and then 'A'.
        if (next < low || next > high)
            return 0xFFFD;
        // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

void AppendUtf8(std::string& out, uint32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace
{
// Where a line may break, the space itself dropped.
bool IsBreakingSpace(uint32_t c)
{
    // U+2007 is left out because it is a non-breaking space; U+00A0 is not listed either, so it
    // also holds its neighbours together.
    return c == ' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200B && c != 0x2007);
}

// Scripts written without spaces: a line may break between any two of their characters.
bool BreaksAnywhere(uint32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

constexpr size_t None = std::numeric_limits<size_t>::max();
} // namespace

// One entry is kept per shown character, plus one with a null glyph for each '\n', which
// BreakLines looks for. The glyph pointers are read again by the later stages, so they must stay
// valid until Run returns.
void TextLayout::Decode(FontAtlas& atlas, std::string_view text)
{
    _chars.clear();
    _missing = 0;
    size_t at = 0;
    while (at < text.size())
    {
        uint32_t code = NextCodepoint(text, at);
        if (code == '\t')
            code = ' ';
        if (code == '\n')
        {
            _chars.push_back({code, nullptr});
            continue;
        }
        // Other control characters take no room and are not missing either.
        if (code < 32 || (code >= 0x7F && code < 0xA0))
            continue;
        const GlyphInfo* glyph = atlas.Glyph(code);
        // A glyph with another code point is a substitute: it counts as missing but is still kept
        // and drawn.
        if (!glyph || glyph->codepoint != code)
            ++_missing;
        _chars.push_back({code, glyph});
    }
}

// Fills each line greedily and remembers the latest place it could break. With advances of 10 and
// a maxWidth of 45, "aa bb" overflows at the last 'b' (right edge 50), goes back to the space and
// gives the ranges {0, 2} and {3, 5}. At least one line comes out, even for empty text, and a
// final '\n' adds an empty line.
void TextLayout::BreakLines(FontAtlas& atlas, float maxWidth, float scale, float spacing)
{
    _lines.clear();
    const size_t n = _chars.size();
    size_t begin = 0;
    while (true)
    {
        float pen = 0.0f;
        const GlyphInfo* previous = nullptr;
        size_t breakEnd = None, breakNext = None;
        size_t j = begin;
        bool overflow = false;
        for (; j < n && _chars[j].code != '\n'; ++j)
        {
            const Char& c = _chars[j];
            if (!c.glyph)
                continue;
            const float start = previous ? pen + spacing + atlas.Kerning(*previous, *c.glyph) * scale : 0.0f;
            // Spacing and kerning belong between two glyphs, so the first glyph of a line starts
            // at 0. LineWidth and Run step the pen the same way; a change to one must be made in
            // all three, or breaking, alignment and drawing disagree.
            const float right = start + c.glyph->advance * scale;
            // Spaces may hang past the edge; anything else starts a new line, unless alone on it.
            if (previous && right > maxWidth && !IsBreakingSpace(c.code))
            {
                overflow = true;
                break;
            }
            pen = right;
            previous = c.glyph;
            if (IsBreakingSpace(c.code))
            {
                breakEnd = j;
                // The line ends before the space and the next begins after it, whereas a break
                // beside a CJK character drops nothing.
                breakNext = j + 1;
            }
            else if (BreaksAnywhere(c.code) || (j + 1 < n && BreaksAnywhere(_chars[j + 1].code)))
            {
                breakEnd = j + 1;
                breakNext = j + 1;
            }
        }
        if (!overflow)
        {
            _lines.push_back({begin, j});
            if (j >= n)
                return;
            begin = j + 1; // past the '\n'
            continue;
        }
        size_t end = j, next = j;
        // With no break place, or only a space at the very start, the line is cut before the
        // character that overflowed. Overflow needs a previous glyph, so j is past begin and the
        // loop moves on even when maxWidth is tiny.
        if (breakEnd != None && breakEnd > begin)
        {
            end = breakEnd;
            next = breakNext;
        }
        _lines.push_back({begin, end});
        begin = next;
        // A wrapped line does not start with the spaces it broke at.
        while (begin < n && IsBreakingSpace(_chars[begin].code))
            ++begin;
    }
}

// Trailing spaces and characters without a glyph are left out, so centred and right-aligned lines
// are placed by their visible part.
float TextLayout::LineWidth(FontAtlas& atlas, const Line& line, float scale, float spacing) const
{
    size_t end = line.end;
    while (end > line.begin && (IsBreakingSpace(_chars[end - 1].code) || !_chars[end - 1].glyph))
        --end;
    float pen = 0.0f;
    const GlyphInfo* previous = nullptr;
    for (size_t i = line.begin; i < end; ++i)
    {
        const GlyphInfo* glyph = _chars[i].glyph;
        if (!glyph)
            continue;
        if (previous)
            pen += spacing + atlas.Kerning(*previous, *glyph) * scale;
        pen += glyph->advance * scale;
        previous = glyph;
    }
    return pen;
}

// Shared by Layout and Measure. With makeQuads false it skips truncation and quads, yet still
// replaces the buffers, so measuring empties Quads() and changes LineCount() and MissingCount().
Vector2 TextLayout::Run(FontAtlas& atlas, std::string_view text, const TextSettings& settings,
                        const Rect& rect, bool wrap, bool makeQuads)
{
    _quads.clear();
    // Font metrics are in pixels at the atlas's size: a fontSize of 14 on a 28 pixel atlas gives
    // 0.5.
    const float scale = settings.fontSize / static_cast<float>(atlas.PixelSize());
    const float spacing = settings.characterSpacing * settings.fontSize / 100.0f;
    const float lineAdvance = atlas.LineHeight() * scale * settings.lineSpacing;
    const float ascent = atlas.Ascent() * scale;
    const float descent = atlas.Descent() * scale;

    Decode(atlas, text);
    // The slack keeps a line that exactly fills the width from wrapping through rounding. An
    // infinite width leaves '\n' as the only break.
    const float maxWidth =
        wrap && rect.width > 0.0f ? rect.width + 1e-3f : std::numeric_limits<float>::infinity();
    BreakLines(atlas, maxWidth, scale, spacing);

    _lineCount = _lines.size();
    if (makeQuads && settings.verticalOverflow == VerticalWrapMode::Truncate && lineAdvance > 0.0f)
    {
        // Only whole lines inside the rectangle; the first stays even when it does not fit.
        const float room = rect.height - (ascent - descent);
        // The first line needs ascent - descent and each further one a lineAdvance: with a room of
        // 40 and an advance of 20, 1 + 2 = 3 lines fit. The slack again absorbs rounding.
        const size_t fit = room < 0.0f ? 1 : 1 + static_cast<size_t>(std::floor(room / lineAdvance + 1e-4f));
        _lineCount = std::min(_lineCount, fit);
    }
    // BreakLines leaves at least one line, so the unsigned _lineCount - 1 cannot wrap round.
    const float blockHeight = ascent - descent + static_cast<float>(_lineCount - 1) * lineAdvance;

    // Relies on TextAnchor listing three columns per row, from the top: MiddleRight is 5, so
    // column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = rect.YMax();
    if (row == 1)
        top = rect.Center().y + blockHeight * 0.5f;
    else if (row == 2)
        top = rect.y + blockHeight;
    float baseline = top - ascent;

    float widest = 0.0f;
    for (size_t k = 0; k < _lineCount; ++k)
    {
        const Line& line = _lines[k];
        const float width = LineWidth(atlas, line, scale, spacing);
        widest = std::max(widest, width);
        if (makeQuads)
        {
            float pen = rect.x;
            if (column == 1)
                pen = rect.Center().x - width * 0.5f;
            else if (column == 2)
                pen = rect.XMax() - width;
            const GlyphInfo* previous = nullptr;
            for (size_t i = line.begin; i < line.end; ++i)
            {
                const GlyphInfo* glyph = _chars[i].glyph;
                if (!glyph)
                    continue;
                if (previous)
                    pen += spacing + atlas.Kerning(*previous, *glyph) * scale;
                previous = glyph;
                // A glyph with an empty box makes no quad but still moves the pen.
                if (glyph->right > glyph->left && glyph->top > glyph->bottom)
                    _quads.push_back({pen + glyph->left * scale, baseline + glyph->bottom * scale,
                                      pen + glyph->right * scale, baseline + glyph->top * scale, glyph->u0,
                                      glyph->v0, glyph->u1, glyph->v1});
                pen += glyph->advance * scale;
            }
        }
        baseline -= lineAdvance;
    }
    if (makeQuads)
        atlas.PreparePixels();
    return {widest, blockHeight};
}

Vector2 TextLayout::Layout(FontAtlas& atlas, std::string_view text, const TextSettings& settings,
                           const Rect& rect)
{
    return Run(atlas, text, settings, rect, settings.horizontalOverflow == HorizontalWrapMode::Wrap, true);
}

void TextLayout::Clear()
{
    _quads.clear();
    _chars.clear();
    _lines.clear();
    _lineCount = 0;
    _missing = 0;
}

// The zero height of the rectangle does no harm, because truncation runs only when quads are made.
Vector2 TextLayout::Measure(FontAtlas& atlas, std::string_view text, const TextSettings& settings,
                            float width)
{
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0.0f;
    return Run(atlas, text, settings, {0.0f, 0.0f, width, 0.0f}, wrap, false);
}

} // namespace Runtime::UI
