/*
 * Loads TrueType data lazily and turns characters into measured, packed glyphs for text layout. A
 * font hands out one atlas per pixel size; the atlas asks the font for its own face or a
 * fallback's, takes metrics from stb_truetype and reserves texels in the packer. Measuring and
 * drawing are separate steps: looking up a glyph fixes its box and atlas place at once, while its
 * pixels are written later by PreparePixels, and only if they are wanted. Both steps must use the
 * same scale and oversampling, because the second fills exactly the box the first reserved.
 */
#include "runtime/ui/Font.h"

#include "runtime/core/Log.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/detail/GraphicsContext.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace Runtime::UI
{

// Defined here and only declared in the header, so that code including the header does not need
// stb_truetype.
struct FontFace
{
    stbtt_fontinfo info{};
};

namespace
{
// Font files are a few megabytes; anything far larger is not one.
constexpr size_t MaxFontBytes = 32u * 1024u * 1024u;
constexpr int FirstAtlasSide = 256;
constexpr int MaxAtlasSide = 4096;
// Texels left free around each glyph so filtering never picks up a neighbour.
constexpr int Padding = 1;

// Shared by all fonts in the process.
bool keepPixels = false;

// Font units to pixels, with the em as the size: a face with 2048 units per em at 32 pixels gives
// 1/64, so an advance of 1024 units becomes 16 pixels.
float ScaleOf(const FontFace& face, int pixelSize)
{
    return stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(pixelSize));
}
} // namespace

// The texture starts as a 1×1 transparent placeholder, which PreparePixels resizes to the packer's
// dimensions once pixels are wanted. Line metrics come from the font's own face alone, so glyphs
// borrowed from a fallback do not change the line height.
FontAtlas::FontAtlas(Font& font, int pixelSize)
    : _font(font), _pixelSize(pixelSize), _packer(FirstAtlasSide, MaxAtlasSide),
      _texture(std::make_shared<Texture2D>(1, 1, Color32{255, 255, 255, 0}))
{
    // Small sizes are oversampled so they stay crisp when the quads are scaled up a little.
    _oversample = pixelSize <= 48 ? 2 : 1;
    if (const FontFace* face = font.Face(0))
    {
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
        const float scale = ScaleOf(*face, pixelSize);
        _ascent = static_cast<float>(ascent) * scale;
        _descent = static_cast<float>(descent) * scale;
        _lineGap = static_cast<float>(lineGap) * scale;
    }
    _texture->SetName(font.Name() + " " + std::to_string(pixelSize));
    _texture->SetWrap(TextureWrapMode::Clamp);
    _texture->SetFilter(FilterMode::Trilinear);
}

FontAtlas::~FontAtlas() = default;

// Never bakes. Null can mean that the character was not asked for yet or that nothing could be
// drawn for it.
const GlyphInfo* FontAtlas::Find(uint32_t codepoint) const
{
    if (codepoint < 256)
        return _latin[codepoint];
    auto it = _others.find(codepoint);
    return it == _others.end() ? nullptr : it->second;
}

const GlyphInfo* FontAtlas::Glyph(uint32_t codepoint)
{
    // The known flag tells a remembered null from a character not asked for yet, so an undrawable
    // one is not baked again on each call.
    if (codepoint < 256 && _latinKnown[codepoint])
        return _latin[codepoint];
    if (codepoint >= 256)
    {
        auto it = _others.find(codepoint);
        if (it != _others.end())
            return it->second;
    }
    const GlyphInfo* glyph = Bake(codepoint);
    // The test against '?' ends the recursion: if '?' itself cannot be baked, its null is
    // remembered and returned for the other character too.
    if (!glyph && codepoint != '?')
        glyph = Glyph('?');
    return Remember(codepoint, glyph);
}

const GlyphInfo* FontAtlas::Remember(uint32_t codepoint, const GlyphInfo* glyph)
{
    if (codepoint < 256)
    {
        _latinKnown[codepoint] = true;
        _latin[codepoint] = glyph;
    }
    else
        _others.emplace(codepoint, glyph);
    return glyph;
}

const GlyphInfo* FontAtlas::Bake(uint32_t codepoint)
{
    // Control characters and broken code points draw nothing of their own.
    if (codepoint < 32 || (codepoint >= 0x7F && codepoint < 0xA0) || codepoint > 0x10FFFF)
        return nullptr;
    // Face 0 is the font itself, and fallback n of the list is face n + 1.
    const int faces = 1 + static_cast<int>(_font.Fallbacks().size());
    for (int f = 0; f < faces; ++f)
    {
        const FontFace* face = _font.Face(f);
        if (!face)
            continue;
        const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
        // Index 0 is TrueType's missing glyph, so the search moves on to the next font instead of
        // drawing an empty box.
        if (index == 0)
            continue;
        // Computed per face, since a fallback may use a different number of units per em.
        const float scale = ScaleOf(*face, _pixelSize);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
        GlyphInfo g;
        g.codepoint = codepoint;
        g.face = f;
        g.glyphIndex = index;
        g.advance = static_cast<float>(advance) * scale;
        // A blank glyph such as the space keeps a zero box and takes no atlas room, but its
        // advance is still recorded.
        if (!stbtt_IsGlyphEmpty(&face->info, index))
        {
            const int ov = _oversample;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&face->info, index, scale * static_cast<float>(ov),
                                            scale * static_cast<float>(ov), 0.0f, 0.0f, &x0, &y0, &x1, &y1);
            // The prefilter smears the picture over ov - 1 further texels. With ov 2, x0 = 3 and
            // x1 = 13, w is 11; left becomes 1.5 - 0.25 = 1.25 and right 7 - 0.25 = 6.75, a quad
            // 5.5 pixels wide showing 11 texels.
            const int w = x1 - x0 + ov - 1;
            const int h = y1 - y0 + ov - 1;
            int px = 0, py = 0;
            if (w > 0 && h > 0)
            {
                if (!_packer.Insert(w + 2 * Padding, h + 2 * Padding, px, py))
                {
                    // Logged once per atlas, as every later character that does not fit would come
                    // through here again.
                    if (!_fullReported)
                        Log::Warning("Font " + _font.Name() + " " + std::to_string(_pixelSize) +
                                     ": glyph atlas full, further characters show as '?'");
                    _fullReported = true;
                    return nullptr;
                }
                // The prefilter shifts the picture by this much (in pixels) to stay centred.
                const float shift = -static_cast<float>(ov - 1) / (2.0f * static_cast<float>(ov));
                const float inv = 1.0f / static_cast<float>(ov);
                g.left = static_cast<float>(x0) * inv + shift;
                g.right = static_cast<float>(x0 + w) * inv + shift;
                // stb measures y downwards from the baseline; ours goes up.
                g.top = -(static_cast<float>(y0) * inv + shift);
                g.bottom = -(static_cast<float>(y0 + h) * inv + shift);
                // Skips the padding, so u and v span only the glyph's own texels: a glyph 11 wide
                // reserves 13, and its u0 is px + 1.
                g.u0 = static_cast<float>(px + Padding);
                g.u1 = g.u0 + static_cast<float>(w);
                g.v0 = static_cast<float>(py + Padding);
                g.v1 = g.v0 + static_cast<float>(h);
            }
        }
        _glyphs.push_back(g);
        return &_glyphs.back();
    }
    return nullptr;
}

// Glyph indices mean something only within their own face, so a pair drawn from two fonts has no
// kerning.
float FontAtlas::Kerning(const GlyphInfo& left, const GlyphInfo& right) const
{
    if (left.face != right.face)
        return 0.0f;
    const FontFace* face = _font.Face(left.face);
    if (!face)
        return 0.0f;
    const int kern = stbtt_GetGlyphKernAdvance(&face->info, left.glyphIndex, right.glyphIndex);
    return kern == 0 ? 0.0f : static_cast<float>(kern) * ScaleOf(*face, _pixelSize);
}

// _rasterised counts the leading entries of _glyphs that already have pixels. While pixels are not
// wanted it stays put, so the first call that wants them catches up on the whole backlog.
void FontAtlas::PreparePixels()
{
    if (_rasterised == _glyphs.size() && _texture->Width() == _packer.Width())
        return;
    if (!Font::PixelsWanted())
        return;
    // The resize has to come before the loop, since new glyphs may lie in the area just added.
    const bool resized = _texture->Width() != _packer.Width() || _texture->Height() != _packer.Height();
    if (resized)
        _texture->Resize(_packer.Width(), _packer.Height(), Color32{255, 255, 255, 0});
    for (; _rasterised < _glyphs.size(); ++_rasterised)
        Rasterise(_glyphs[_rasterised]);
    // After a size change the whole texture is applied, not just the regions of the new glyphs.
    if (resized)
        _texture->Apply(true);
}

void FontAtlas::Rasterise(const GlyphInfo& g)
{
    // Recovers the texel size reserved in Bake; a blank glyph gives 0 and is skipped.
    const int w = static_cast<int>(g.u1 - g.u0);
    const int h = static_cast<int>(g.v1 - g.v0);
    const FontFace* face = _font.Face(g.face);
    if (w <= 0 || h <= 0 || !face)
        return;
    // Cleared for each glyph because the buffer is reused, and leftovers of the last one would
    // otherwise bleed into the margin the prefilter fills.
    _coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const float scale = ScaleOf(*face, _pixelSize) * static_cast<float>(_oversample);
    float subX = 0.0f, subY = 0.0f;
    // Scale and the zero subpixel offset repeat those in Bake, or the picture would not fit its
    // box. subX and subY go unused, as Bake has already added that shift to the quad.
    stbtt_MakeGlyphBitmapSubpixelPrefilter(&face->info, _coverage.data(), w, h, w, scale, scale, 0.0f, 0.0f,
                                           _oversample, _oversample, &subX, &subY, g.glyphIndex);
    // White with the coverage as alpha, bottom row first as textures are stored.
    _block.resize(_coverage.size());
    for (int y = 0; y < h; ++y)
    {
        // stb writes the top row first, so for h = 10 output row 0 reads source row 9.
        const size_t from = static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
        const size_t to = static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x)
            _block[to + static_cast<size_t>(x)] = {255, 255, 255, _coverage[from + static_cast<size_t>(x)]};
    }
    const int x = static_cast<int>(g.u0);
    const int y = static_cast<int>(g.v0);
    _texture->SetPixelBlock(x, y, w, h, _block.data());
    _texture->ApplyRegion(x, y, w, h, true);
}

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// FontFace to delete it.
Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(Bytes data, std::string name)
{
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Font> font(new Font());
    font->_name = std::move(name);
    font->_data = std::move(data);
    return font;
}

// Registers the font without touching the file, so a wrong path shows only when the font is first
// used. The static map holds a reference, keeping each font alive until the program ends.
std::shared_ptr<Font> Font::Find(std::string_view resourcePath)
{
    static std::unordered_map<std::string, std::shared_ptr<Font>> fonts;
    const std::string key(resourcePath);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    std::shared_ptr<Font> font(new Font());
    font->_name = key;
    font->_resourcePath = key;
    fonts.emplace(key, font);
    return font;
}

void Font::SetKeepPixels(bool keep)
{
    keepPixels = keep;
}

bool Font::PixelsWanted()
{
    return keepPixels || Runtime::detail::GraphicsContext::Available();
}

bool Font::IsValid()
{
    if (!_loaded)
        _valid = Load();
    return _valid;
}

bool Font::Load()
{
    // Set before anything can fail, so a bad file is neither read nor reported a second time.
    _loaded = true;
    if (!_resourcePath.empty() && _data.empty())
    {
        Result<Bytes> read = Paths::ReadResource(_resourcePath, MaxFontBytes);
        if (!read)
        {
            Log::Error("Font " + _name + " cannot be read: " + read.Error());
            return false;
        }
        // stb keeps pointers into these bytes instead of copying them, so _data must stay
        // unchanged for as long as _face exists.
        _data = std::move(read.Value());
    }
    auto face = std::make_unique<FontFace>();
    // Empty data takes offset -1, which keeps stb from reading a header that is not there.
    const int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || static_cast<size_t>(offset) >= _data.size() ||
        !stbtt_InitFont(&face->info, _data.data(), offset))
    {
        Log::Error("Font " + _name + " is not a TrueType font");
        _data.clear();
        return false;
    }
    _face = std::move(face);
    return true;
}

FontFace* Font::Face(int index)
{
    if (index == 0)
        return IsValid() ? _face.get() : nullptr;
    const auto& chain = Fallbacks();
    // Valid fallback indices run from 1 to the list's size inclusive.
    if (index < 0 || static_cast<size_t>(index) > chain.size() || !chain[static_cast<size_t>(index) - 1])
        return nullptr;
    // Asks for the fallback's own face only; the fallbacks of a fallback are not searched.
    return chain[static_cast<size_t>(index) - 1]->Face(0);
}

void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> fallbacks)
{
    _fallbacks = std::move(fallbacks);
    _fallbacksSet = true;
}

const std::vector<std::shared_ptr<Font>>& Font::Fallbacks()
{
    if (!_fallbacksSet)
    {
        // The flag, not an empty list, marks the choice as made, so a caller can set an empty list
        // to have no fallbacks at all.
        _fallbacksSet = true;
        if (_resourcePath != DefaultFallbackPath)
            _fallbacks = {Find(DefaultFallbackPath)};
    }
    return _fallbacks;
}

FontAtlas* Font::GetAtlas(int pixelSize)
{
    // Clamped before the lookup, so requests for 200 and 160 share one atlas.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto it = _atlases.find(pixelSize);
    if (it != _atlases.end())
        return it->second.get();
    if (!IsValid())
        return nullptr;
    // The atlas keeps a reference to this font, which owns it, so callers must not use the
    // returned pointer after the font is gone.
    auto atlas = std::make_unique<FontAtlas>(*this, pixelSize);
    FontAtlas* result = atlas.get();
    _atlases.emplace(pixelSize, std::move(atlas));
    return result;
}

} // namespace Runtime::UI
