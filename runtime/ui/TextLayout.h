#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/RectTransform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::UI
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// What a line wider than the rectangle does: break onto the next line, or run past the edge.
enum class HorizontalWrapMode
{
    Wrap,
    Overflow,
};

// What lines below the rectangle do: drop out (the first line always stays), or run past the edge.
enum class VerticalWrapMode
{
    Truncate,
    Overflow,
};

struct TextSettings
{
    // The em, in UI units.
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Extra room between neighbouring characters, in hundredths of the em (negative tightens).
    float characterSpacing = 0.0f;
    // Multiplies the font's own line height.
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
};

// One character's box in the rectangle's space (u, v in atlas texels).
using GlyphQuad = GlyphBox;

// Lays UTF-8 text out in a rectangle: lines broken at '\n' and, when wrapping, at spaces, between
// CJK characters, or inside a word too long for a line; each line aligned on its own, the block
// aligned vertically by the font's ascent and descent; kerning from the font. Characters no font of
// the chain holds show as '?'. Its buffers are kept, so laying out again allocates nothing once
// they are large enough.
class TextLayout
{
public:
    // Fills Quads() (spaces make none) and returns the block's size.
    Vector2 Layout(FontAtlas& atlas, std::string_view text, const TextSettings& settings, const Rect& rect);
    // The block's size without making quads: unwrapped when `width` is not positive.
    Vector2 Measure(FontAtlas& atlas, std::string_view text, const TextSettings& settings, float width);
    // No quads, no lines (a text without a font).
    void Clear();

    const std::vector<GlyphQuad>& Quads() const { return _quads; }
    // Lines of the last layout (after truncation).
    size_t LineCount() const { return _lineCount; }
    // Characters of the last layout that no font holds (drawn as '?', or not at all).
    size_t MissingCount() const { return _missing; }

private:
    struct Char
    {
        uint32_t code;
        const GlyphInfo* glyph;
    };
    struct Line
    {
        size_t begin;
        size_t end; // past the last character shown (trailing spaces included)
    };

    Vector2 Run(FontAtlas& atlas, std::string_view text, const TextSettings& settings, const Rect& rect,
                bool wrap, bool makeQuads);
    void Decode(FontAtlas& atlas, std::string_view text);
    void BreakLines(FontAtlas& atlas, float maxWidth, float scale, float spacing);
    float LineWidth(FontAtlas& atlas, const Line& line, float scale, float spacing) const;

    std::vector<Char> _chars;
    std::vector<Line> _lines;
    std::vector<GlyphQuad> _quads;
    size_t _lineCount = 0;
    size_t _missing = 0;
};

// Next code point of UTF-8 text from `at`, which is advanced past it (by at least one byte, never
// past the end). A broken sequence (a bad or missing continuation, an overlong form, a surrogate,
// a value past U+10FFFF) gives U+FFFD and skips only the bytes that were part of it.
uint32_t NextCodepoint(std::string_view text, size_t& at);
// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void AppendUtf8(std::string& out, uint32_t codepoint);

} // namespace Runtime::UI
