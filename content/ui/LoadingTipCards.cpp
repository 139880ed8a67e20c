/*
 * Turns each tip text into a sprite whose texture is painted on the CPU. The catalogue is built
 * once and holds one sprite per tip, each with a callback that fills the card, wraps the text to
 * its width and blends the glyphs in from the font atlas. Positions are in card pixels, with y
 * growing upwards.
 */
#include "content/ui/LoadingTipCards.h"

#include "content/ui/HudWidgets.h"
#include "runtime/render/PaintedTexture.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture2D.h"
#include "runtime/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Runtime;

namespace
{
// The paint callbacks keep views of these strings, which is sound because literals live as long as
// the program.
const char* const Tips[] = {
    "Hold the boost on a straight: nitro burns faster in the turns.",
    "Drift through a turn's apex to fill your nitro.",
    "Speed traps count your top speed; stay on the racing line.",
    "Ghosts are real players' runs. Beat them to climb the board.",
    "Share a tournament link and your friends race the same track.",
};

constexpr int TextPixels = 44;
constexpr int Margin = 56;
const Color32 CardColor{30, 36, 48, 235};
const Color32 StripColor{242, 140, 31, 255};
const Color32 InkColor{236, 238, 244, 255};

// Each byte is looked up as its own character code, so tips should stay within ASCII. A character
// without a glyph adds no width, just as it is skipped when drawn.
float Advance(UI::FontAtlas& atlas, std::string_view word)
{
    float width = 0.0f;
    for (char c : word)
        if (const UI::GlyphInfo* g = atlas.Glyph(static_cast<unsigned char>(c)))
            width += g->advance;
    return width;
}

// Greedy word wrap to lines no wider than `width` pixels.
std::vector<std::string> Wrap(UI::FontAtlas& atlas, std::string_view text, float width)
{
    // Starting with one empty line keeps back() valid; an empty text returns that single line.
    std::vector<std::string> lines(1);
    const float space = Advance(atlas, " ");
    float used = 0.0f;
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(at, end - at);
        const float w = Advance(atlas, word);
        // With width 100, 60 used and a space of 10, a word of 30 still fits and one of 31 starts
        // a new line. A word wider than the limit is not split: it sits on a line of its own and
        // overruns.
        if (!lines.back().empty() && used + space + w > width)
        {
            lines.emplace_back();
            used = 0.0f;
        }
        if (!lines.back().empty())
        {
            lines.back() += ' ';
            used += space;
        }
        lines.back() += word;
        used += w;
        // Steps over the space; after the last word this passes the end and stops the loop.
        at = end + 1;
    }
    return lines;
}

Color32 Over(Color32 under, Color32 ink, std::uint8_t coverage)
{
    // Coverage 0 keeps the lower colour and 255 gives pure ink; 128 over 30 with ink 236 gives
    // 34018 / 255 = 133. Alpha takes the larger value, so text never makes the card more
    // transparent.
    const auto mix = [coverage](std::uint8_t a, std::uint8_t b)
    { return static_cast<std::uint8_t>((a * (255 - coverage) + b * coverage) / 255); };
    return {mix(under.r, ink.r), mix(under.g, ink.g), mix(under.b, ink.b), std::max(under.a, coverage)};
}

void PaintCard(Texture2D& card, std::string_view text)
{
    for (int y = 0; y < card.Height(); ++y)
        for (int x = 0; x < card.Width(); ++x)
            card.SetPixel(x, y, x >= 2 && x < 18 ? StripColor : CardColor); // edges alike: filtering wraps
    const auto font = UI::Font::Find(HudWidgets::FontPath);
    UI::FontAtlas* atlas = font ? font->GetAtlas(TextPixels) : nullptr;
    if (!atlas)
        return; // no font: the card stays blank rather than failing the load
    const std::vector<std::string> lines = Wrap(*atlas, text, static_cast<float>(card.Width() - 2 * Margin));
    // Every glyph is requested before the atlas pixels are prepared and read below.
    for (const std::string& line : lines)
        for (char c : line)
            atlas->Glyph(static_cast<unsigned char>(c));
    atlas->PreparePixels();
    const Texture2D& glyphs = *atlas->GetTexture();
    if (glyphs.Width() == 0)
        return;
    // Lines centred as a block; rows count from the bottom.
    const float lineHeight = atlas->LineHeight();
    // For a 200 high card, two lines of 50 and an ascent of 40, the block's top is at 150, so the
    // baselines fall at 110 and then 60.
    float baseline =
        (static_cast<float>(card.Height()) + lineHeight * static_cast<float>(lines.size())) * 0.5f -
        atlas->Ascent();
    for (const std::string& line : lines)
    {
        float pen = static_cast<float>(Margin);
        for (char c : line)
        {
            const UI::GlyphInfo* g = atlas->Glyph(static_cast<unsigned char>(c));
            if (!g)
                continue;
            // The atlas may hold the glyph oversampled: its texels span the glyph's box.
            const int w = static_cast<int>(std::ceil(g->right - g->left));
            const int h = static_cast<int>(std::ceil(g->top - g->bottom));
            const int x0 = static_cast<int>(std::lround(pen + g->left));
            const int y0 = static_cast<int>(std::lround(baseline + g->bottom));
            // Texels per card pixel: a box 20 wide stored in 40 texels gives 2. An empty box gives
            // 0 instead of dividing by zero.
            const float du = w > 0 ? (g->u1 - g->u0) / (g->right - g->left) : 0.0f;
            const float dv = h > 0 ? (g->v1 - g->v0) / (g->top - g->bottom) : 0.0f;
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                {
                    const int x = x0 + i, y = y0 + j;
                    if (x < 0 || y < 0 || x >= card.Width() || y >= card.Height())
                        continue;
                    // Samples at pixel centres. The clamp matters when the size was rounded up: a
                    // box of 19.5 over 39 texels gets 20 pixels, and the last would land on u1,
                    // outside the glyph.
                    const int u = std::min(static_cast<int>(g->u0 + (static_cast<float>(i) + 0.5f) * du),
                                           static_cast<int>(g->u1) - 1);
                    const int v = std::min(static_cast<int>(g->v0 + (static_cast<float>(j) + 0.5f) * dv),
                                           static_cast<int>(g->v1) - 1);
                    const std::uint8_t coverage = glyphs.GetPixel(u, v).a;
                    if (coverage)
                        card.SetPixel(x, y, Over(card.GetPixel(x, y), InkColor, coverage));
                }
            // The pen stays fractional and only each glyph's position is rounded, so rounding
            // errors do not add up along a line.
            pen += g->advance;
        }
        baseline -= lineHeight;
    }
}
} // namespace

std::span<const char* const> LoadingTipTexts()
{
    return Tips;
}

std::shared_ptr<const LoadingTipsPresenter::TipsCatalogue> LoadingTipCards()
{
    // Built on the first call; later calls return the same catalogue. Sprites follow the order of
    // the texts, so an index means the same tip in both.
    static const auto cards = []
    {
        auto catalogue = std::make_shared<LoadingTipsPresenter::TipsCatalogue>();
        for (const char* tip : Tips)
            catalogue->push_back(Sprite::Create(std::make_shared<PaintedTexture>(
                LoadingTipCardWidth, LoadingTipCardHeight,
                [text = std::string_view(tip)](Texture2D& card) { PaintCard(card, text); })));
        return std::shared_ptr<const LoadingTipsPresenter::TipsCatalogue>(std::move(catalogue));
    }();
    return cards;
}
