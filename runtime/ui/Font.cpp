#include "runtime/ui/Font.h"

#include "runtime/core/Log.h"
#include "runtime/math/Mathf.h"
#include "runtime/platform/Paths.h"

#include <stb_truetype.h>

#include <algorithm>
#include <unordered_map>

namespace Runtime::UI
{

namespace
{
// Font files are a few hundred kilobytes; anything far larger is not one.
constexpr size_t MaxFontBytes = 32u * 1024u * 1024u;
constexpr int MaxAtlasSide = 4096;

struct Range
{
    uint32_t first;
    uint32_t last;
};
// Printable ASCII and Latin-1; the control block between them is left out.
constexpr Range Ranges[] = {{32, 126}, {160, 255}};
} // namespace

const GlyphInfo* FontAtlas::Find(uint32_t codepoint) const
{
    if (codepoint < Font::FirstCodepoint || codepoint > Font::LastCodepoint)
        return nullptr;
    const size_t i = codepoint - Font::FirstCodepoint;
    return _present[i] ? &_glyphs[i] : nullptr;
}

std::shared_ptr<Font> Font::FromBytes(Bytes data, std::string name)
{
    std::shared_ptr<Font> font(new Font());
    font->_name = std::move(name);
    font->_data = std::move(data);
    return font;
}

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

bool Font::IsValid()
{
    if (!_loaded)
        _valid = Load();
    return _valid;
}

bool Font::Load()
{
    _loaded = true;
    if (!_resourcePath.empty() && _data.empty())
    {
        Result<Bytes> read = Paths::ReadResource(_resourcePath, MaxFontBytes);
        if (!read)
        {
            Log::Error("Font " + _name + " cannot be read: " + read.Error());
            return false;
        }
        _data = std::move(read.Value());
    }
    stbtt_fontinfo info;
    const int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, _data.data(), offset))
    {
        Log::Error("Font " + _name + " is not a TrueType font");
        _data.clear();
        return false;
    }
    return true;
}

const FontAtlas* Font::GetAtlas(int pixelSize)
{
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto it = _atlases.find(pixelSize);
    if (it != _atlases.end())
        return it->second.get();
    if (!IsValid())
        return nullptr;
    std::unique_ptr<FontAtlas> atlas = Bake(pixelSize);
    const FontAtlas* result = atlas.get();
    _atlases.emplace(pixelSize, std::move(atlas));
    return result;
}

std::unique_ptr<FontAtlas> Font::Bake(int pixelSize)
{
    stbtt_fontinfo info;
    stbtt_InitFont(&info, _data.data(), stbtt_GetFontOffsetForIndex(_data.data(), 0));
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    auto atlas = std::make_unique<FontAtlas>();
    atlas->_pixelSize = pixelSize;
    atlas->_ascent = static_cast<float>(ascent) * scale;
    atlas->_descent = static_cast<float>(descent) * scale;
    atlas->_lineGap = static_cast<float>(lineGap) * scale;
    const size_t count = LastCodepoint - FirstCodepoint + 1;
    atlas->_glyphs.assign(count, GlyphInfo{});
    atlas->_present.assign(count, false);

    // Small sizes are oversampled so they stay crisp when the quads are scaled up a little.
    const unsigned oversample = pixelSize <= 48 ? 2 : 1;
    std::vector<stbtt_packedchar> packed[std::size(Ranges)];
    stbtt_pack_range ranges[std::size(Ranges)];
    for (size_t r = 0; r < std::size(Ranges); ++r)
    {
        packed[r].assign(Ranges[r].last - Ranges[r].first + 1, stbtt_packedchar{});
        ranges[r] = {};
        ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        ranges[r].first_unicode_codepoint_in_range = static_cast<int>(Ranges[r].first);
        ranges[r].num_chars = static_cast<int>(packed[r].size());
        ranges[r].chardata_for_range = packed[r].data();
    }
    std::vector<unsigned char> coverage;
    int side = 128;
    for (;; side *= 2)
    {
        coverage.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, coverage.data(), side, side, 0, 2, nullptr))
            return atlas;
        stbtt_PackSetOversampling(&context, oversample, oversample);
        const int ok =
            stbtt_PackFontRanges(&context, _data.data(), 0, ranges, static_cast<int>(std::size(Ranges)));
        stbtt_PackEnd(&context);
        if (ok || side >= MaxAtlasSide)
            break;
    }

    for (size_t r = 0; r < std::size(Ranges); ++r)
    {
        for (uint32_t c = Ranges[r].first; c <= Ranges[r].last; ++c)
        {
            const int glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
            if (glyphIndex == 0 && c != ' ')
                continue;
            float x = 0.0f, y = 0.0f;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[r].data(), side, side, static_cast<int>(c - Ranges[r].first), &x, &y,
                                &q, 0);
            GlyphInfo& g = atlas->_glyphs[c - FirstCodepoint];
            // stb measures y downwards from the baseline and t from the top row; ours go up.
            g.left = q.x0;
            g.right = q.x1;
            g.top = -q.y0;
            g.bottom = -q.y1;
            g.u0 = q.s0;
            g.u1 = q.s1;
            g.v0 = 1.0f - q.t1;
            g.v1 = 1.0f - q.t0;
            g.advance = packed[r][c - Ranges[r].first].xadvance;
            // Blank glyphs (spaces) still get a padded cell from the packer; they draw nothing.
            if (stbtt_IsGlyphEmpty(&info, glyphIndex))
                g.left = g.right = g.top = g.bottom = 0.0f;
            atlas->_present[c - FirstCodepoint] = true;
        }
    }

    // White with the coverage as alpha, bottom row first as textures are stored.
    std::vector<Color32> pixels(coverage.size());
    for (int y = 0; y < side; ++y)
    {
        const size_t from = static_cast<size_t>(side - 1 - y) * static_cast<size_t>(side);
        const size_t to = static_cast<size_t>(y) * static_cast<size_t>(side);
        for (int x = 0; x < side; ++x)
            pixels[to + static_cast<size_t>(x)] = {255, 255, 255, coverage[from + static_cast<size_t>(x)]};
    }
    atlas->_texture = std::make_shared<Texture2D>(side, side, Color32{255, 255, 255, 0});
    atlas->_texture->SetName(_name + " " + std::to_string(pixelSize));
    atlas->_texture->SetPixels(std::move(pixels));
    atlas->_texture->SetWrap(TextureWrapMode::Clamp);
    atlas->_texture->SetFilter(FilterMode::Trilinear);
    atlas->_texture->Apply(true);
    return atlas;
}

} // namespace Runtime::UI
