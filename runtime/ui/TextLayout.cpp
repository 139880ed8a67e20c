#include "runtime/ui/TextLayout.h"

#include "runtime/ui/Font.h"

#include <algorithm>

namespace Runtime::UI
{

uint32_t NextCodepoint(std::string_view text, size_t& at)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at++);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        code = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        code = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        code = lead & 0x07;
    }
    else
        return 0xFFFD;
    for (int i = 0; i < extra; ++i)
    {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (byte(at++) & 0x3F);
    }
    return code;
}

namespace
{
const GlyphInfo* GlyphOf(const FontAtlas& atlas, uint32_t codepoint)
{
    const GlyphInfo* glyph = atlas.Find(codepoint);
    return glyph ? glyph : atlas.Find('?');
}

// Width of the line starting at `at`, which is left at its end (the '\n' or the text's end).
float MeasureLine(const FontAtlas& atlas, std::string_view text, size_t& at, float scale, float spacing)
{
    float width = 0.0f;
    bool first = true;
    while (at < text.size() && text[at] != '\n')
    {
        const GlyphInfo* glyph = GlyphOf(atlas, NextCodepoint(text, at));
        if (!glyph)
            continue;
        width += (first ? 0.0f : spacing) + glyph->advance * scale;
        first = false;
    }
    return width;
}
} // namespace

Vector2 LayoutText(const FontAtlas& atlas, std::string_view text, const TextSettings& settings,
                   const Rect& rect, std::vector<GlyphQuad>& quads)
{
    quads.clear();
    const float scale = settings.fontSize / static_cast<float>(atlas.PixelSize());
    const float spacing = settings.characterSpacing * settings.fontSize / 100.0f;
    const float lineAdvance = atlas.LineHeight() * scale * settings.lineSpacing;
    const float ascent = atlas.Ascent() * scale;
    const float descent = atlas.Descent() * scale;

    size_t lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    const float blockHeight = ascent - descent + static_cast<float>(lines - 1) * lineAdvance;

    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = rect.YMax();
    if (row == 1)
        top = rect.Center().y + blockHeight * 0.5f;
    else if (row == 2)
        top = rect.y + blockHeight;
    float baseline = top - ascent;

    float widest = 0.0f;
    size_t at = 0;
    while (true)
    {
        size_t end = at;
        const float width = MeasureLine(atlas, text, end, scale, spacing);
        widest = std::max(widest, width);
        float pen = rect.x;
        if (column == 1)
            pen = rect.Center().x - width * 0.5f;
        else if (column == 2)
            pen = rect.XMax() - width;
        bool first = true;
        while (at < end)
        {
            const uint32_t code = NextCodepoint(text, at);
            const GlyphInfo* glyph = GlyphOf(atlas, code);
            if (!glyph)
                continue;
            if (!first)
                pen += spacing;
            first = false;
            if (glyph->right > glyph->left && glyph->top > glyph->bottom)
                quads.push_back({pen + glyph->left * scale, baseline + glyph->bottom * scale,
                                 pen + glyph->right * scale, baseline + glyph->top * scale, glyph->u0,
                                 glyph->v0, glyph->u1, glyph->v1});
            pen += glyph->advance * scale;
        }
        if (end >= text.size())
            break;
        at = end + 1;
        baseline -= lineAdvance;
    }
    return {widest, blockHeight};
}

} // namespace Runtime::UI
