#pragma once

#include "runtime/platform/Bytes.h"
#include "runtime/render/Texture2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::UI
{

// A glyph's quad (y up) and its place in the atlas.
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
};

// The printable ASCII and Latin-1 glyphs of one font at one pixel size (the em), baked once into a
// white texture whose alpha is the coverage.
class FontAtlas
{
public:
    int PixelSize() const { return _pixelSize; }
    // Above the baseline (positive) and below it (negative), in pixels.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    // Null for a character the atlas lacks.
    const GlyphInfo* Find(uint32_t codepoint) const;
    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }

private:
    friend class Font;
    int _pixelSize = 0;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    std::vector<GlyphInfo> _glyphs; // by codepoint − FirstCodepoint
    std::vector<bool> _present;
    std::shared_ptr<Texture2D> _texture;
};

// A TrueType font. The file is read, and an atlas baked, only when text is first laid out with it,
// so fonts can be assigned freely in headless runs.
class Font
{
public:
    static constexpr uint32_t FirstCodepoint = 32;
    static constexpr uint32_t LastCodepoint = 255;
    static constexpr int MinPixelSize = 8;
    static constexpr int MaxPixelSize = 160;

    // A font from bytes already in memory.
    static std::shared_ptr<Font> FromBytes(Bytes data, std::string name);
    // The font at this path under the packed resources; one shared instance per path. A missing or
    // broken file is reported once and draws nothing.
    static std::shared_ptr<Font> Find(std::string_view resourcePath);

    const std::string& Name() const { return _name; }
    // False (with the reason logged once) when the file cannot be read or parsed.
    bool IsValid();
    // The atlas for this em size (clamped to MinPixelSize..MaxPixelSize), baked on first request;
    // null when the font is not valid.
    const FontAtlas* GetAtlas(int pixelSize);

private:
    Font() = default;
    bool Load();
    std::unique_ptr<FontAtlas> Bake(int pixelSize);

    std::string _name;
    std::string _resourcePath;
    Bytes _data;
    bool _loaded = false;
    bool _valid = false;
    std::map<int, std::unique_ptr<FontAtlas>> _atlases;
};

} // namespace Runtime::UI
