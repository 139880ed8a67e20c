#pragma once

#include <cstdint>
#include <string>

namespace Runtime
{

enum class FilterMode
{
    Point,
    Bilinear,
    Trilinear,
};

enum class TextureWrapMode
{
    Repeat,
    Clamp,
    Mirror,
};

// Base of every texture a material can sample. Pixels live on the CPU side until the first draw
// needs them on the GPU; without a graphics context a texture only keeps its data.
class Texture
{
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter);
    TextureWrapMode Wrap() const { return _wrap; }
    void SetWrap(TextureWrapMode wrap);

    // The GL texture name, made or refreshed now; 0 without a context. For the renderer.
    virtual uint32_t NativeHandle() = 0;

protected:
    Texture() = default;
    // Applies filter and wrap to the bound GL texture.
    void ApplySampling(bool hasMipmaps) const;

    std::string _name;
    int _width = 0;
    int _height = 0;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    bool _samplingDirty = true;
};

} // namespace Runtime
