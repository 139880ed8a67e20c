#pragma once

#include "runtime/platform/Bytes.h"
#include "runtime/render/Texture2D.h"
#include "runtime/ui/detail/ShelfPacker.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Runtime::UI
{

class Font;
struct FontFace;

// A glyph's quad (y up) and its place in the atlas. The atlas's u and v are in texels, so that a
// growing atlas leaves every quad already laid out valid (the text shader divides by its size).
struct GlyphBox
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

// One baked glyph, in pixels of its atlas's size: the box relative to the pen on the baseline.
struct GlyphInfo : GlyphBox
{
    float advance = 0.0f;
    // The character it draws: '?' when it stands in for one no font of the chain holds.
    uint32_t codepoint = 0;
    // Which font of the chain drew it (0 the font itself, then its fallbacks) and its index there.
    int face = 0;
    int glyphIndex = 0;
};

// The glyphs of one font at one pixel size (the em), each rasterised the first time it is asked for
// (from the font, else the first fallback font that holds it, else '?') into a white texture whose
// alpha is the coverage. The texture grows (256², 512², ... 4096²) keeping what it holds; only new
// glyphs are uploaded. Without a graphics context only the metrics are kept, until one appears.
class FontAtlas
{
public:
    FontAtlas(Font& font, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int PixelSize() const { return _pixelSize; }
    // Above the baseline (positive) and below it (negative), in pixels.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _ascent - _descent + _lineGap; }

    // The glyph for this character, baked now when it is new; '?' for one no font holds (check
    // `codepoint`), null only when not even '?' can be drawn. Pointers stay valid.
    const GlyphInfo* Glyph(uint32_t codepoint);
    // The glyph already baked for this character, or null.
    const GlyphInfo* Find(uint32_t codepoint) const;
    // Extra advance between two neighbours, in pixels (the font's kerning; 0 across fonts).
    float Kerning(const GlyphInfo& left, const GlyphInfo& right) const;
    // Distinct glyphs rasterised or placed so far (stand-ins not counted).
    size_t GlyphCount() const { return _glyphs.size(); }

    // Brings the texture's pixels up to date when they are wanted (a graphics context exists, or
    // Font::SetKeepPixels); the text calls this before drawing.
    void PreparePixels();
    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    // The packed area's side (the texture's size once it has pixels).
    int Width() const { return _packer.Width(); }
    int Height() const { return _packer.Height(); }

private:
    const GlyphInfo* Bake(uint32_t codepoint);
    void Rasterise(const GlyphInfo& glyph);
    const GlyphInfo* Remember(uint32_t codepoint, const GlyphInfo* glyph);

    Font& _font;
    int _pixelSize = 0;
    int _oversample = 1;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    std::deque<GlyphInfo> _glyphs; // stable addresses as it grows
    const GlyphInfo* _latin[256] = {};
    bool _latinKnown[256] = {};
    std::unordered_map<uint32_t, const GlyphInfo*> _others;
    ShelfPacker _packer;
    size_t _rasterised = 0;
    bool _fullReported = false;
    std::shared_ptr<Texture2D> _texture;
    std::vector<unsigned char> _coverage;
    std::vector<Color32> _block;
};

// A TrueType font. The file is read only when text is first laid out with it, so fonts can be
// assigned freely in headless runs. Characters it lacks are drawn from its fallback fonts.
class Font
{
public:
    static constexpr int MinPixelSize = 8;
    static constexpr int MaxPixelSize = 160;
    // The fallback of every font unless told otherwise: CJK and what else the main fonts lack.
    static constexpr const char* DefaultFallbackPath = "fonts/DroidSansFallback.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A font from bytes already in memory.
    static std::shared_ptr<Font> FromBytes(Bytes data, std::string name);
    // The font at this path under the packed resources; one shared instance per path. A missing or
    // broken file is reported once and draws nothing.
    static std::shared_ptr<Font> Find(std::string_view resourcePath);
    // Keep glyph pixels even without a graphics context (tests that look at them).
    static void SetKeepPixels(bool keep);
    static bool PixelsWanted();

    const std::string& Name() const { return _name; }
    // False (with the reason logged once) when the file cannot be read or parsed.
    bool IsValid();
    // The atlas for this em size (clamped to MinPixelSize..MaxPixelSize), made on first request;
    // null when the font is not valid.
    FontAtlas* GetAtlas(int pixelSize);

    // Where characters this font lacks are looked for, in order. Unset, it is the default fallback
    // (none for the default fallback itself).
    void SetFallbacks(std::vector<std::shared_ptr<Font>> fallbacks);
    const std::vector<std::shared_ptr<Font>>& Fallbacks();

    // For the atlas: the font (0) or fallback (1...) face, null past the chain's end or for a font
    // that cannot be read.
    FontFace* Face(int index);

private:
    Font();
    bool Load();

    std::string _name;
    std::string _resourcePath;
    Bytes _data;
    bool _loaded = false;
    bool _valid = false;
    bool _fallbacksSet = false;
    std::vector<std::shared_ptr<Font>> _fallbacks;
    std::unique_ptr<FontFace> _face;
    std::map<int, std::unique_ptr<FontAtlas>> _atlases;
};

} // namespace Runtime::UI
