/*
 * Keeps a picture as RGBA pixels in memory, bottom row first, and copies it to a GL texture when
 * the renderer asks. Edits touch only the memory copy; Apply, ApplyRegion, SetPixels and Resize
 * then note what must be uploaded, either everything (_pixelsDirty) or one rectangle (_dirtyX to
 * _dirtyHeight). NativeHandle does the upload, clears the notes and makes the texture anew after a
 * context change. The loaders decode through stb_image and flip the rows on the way in.
 */
#include "runtime/render/Texture2D.h"

#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GraphicsContext.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace Runtime
{

namespace
{
// Flip rows so row 0 is the bottom, as GL expects.
using TextureResult = Result<std::shared_ptr<Texture2D>>;

// Takes ownership of data and frees it with stbi_image_free. It must hold 4 bytes per pixel, and
// both sides must be within MAX_SIDE: the constructor would clamp a larger one and SetPixels would
// then reject the mismatched count.
TextureResult FromStb(unsigned char* data, int width, int height)
{
    if (!data)
        return TextureResult::Fail(stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture");
    auto texture = std::make_shared<Texture2D>(width, height);
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        // The decoder puts the top row first: with height 4, row 0 here comes from its row 3.
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    data + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(width) * 4);
    }
    stbi_image_free(data);
    texture->SetPixels(std::move(pixels));
    return TextureResult::Ok(std::move(texture));
}

constexpr int MAX_SIDE = 16384;

// The next mip level: each pixel the mean of the (up to) 2x2 it covers; an odd last row or column
// is left out, as in floor-sized levels. Built here: software GL makes glGenerateMipmap slow.
std::vector<Color32> HalfSize(const std::vector<Color32>& pixels, int width, int height, int& outWidth,
                              int& outHeight)
{
    // GL expects each level to be half the last, rounded down but at least 1: 5 x 3 gives 2 x 1,
    // then 1 x 1.
    outWidth = std::max(width / 2, 1);
    outHeight = std::max(height / 2, 1);
    std::vector<Color32> half(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
    // Clamping matters once a side is down to 1: column 2 * 0 + 1 would lie outside, so column 0
    // counts twice.
    const auto at = [&](int x, int y) -> const Color32&
    {
        return pixels[static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                      static_cast<size_t>(std::min(x, width - 1))];
    };
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
        {
            const Color32& a = at(2 * x, 2 * y);
            const Color32& b = at(2 * x + 1, 2 * y);
            const Color32& c = at(2 * x, 2 * y + 1);
            const Color32& d = at(2 * x + 1, 2 * y + 1);
            // Sums in int, as four bytes can reach 1020. The + 2 rounds to nearest: 0, 0, 1, 1
            // gives 4 / 4 = 1 instead of 0.
            const auto mean = [](int p, int q, int r, int s)
            { return static_cast<uint8_t>((p + q + r + s + 2) / 4); };
            half[static_cast<size_t>(y) * static_cast<size_t>(outWidth) + static_cast<size_t>(x)] = {
                mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b),
                mean(a.a, b.a, c.a, d.a)};
        }
    return half;
}

// Uploads the levels below the base one, down to 1x1, to the bound texture.
void UploadMipLevels(const std::vector<Color32>& base, int width, int height)
{
    std::vector<Color32> level;
    // Starts at the caller's pixels to avoid a copy, then follows level, which keeps the previous
    // result alive while the next is computed from it.
    const std::vector<Color32>* source = &base;
    for (int mip = 1; width > 1 || height > 1; ++mip)
    {
        int w = 0, h = 0;
        std::vector<Color32> next = HalfSize(*source, width, height, w, h);
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level = std::move(next);
        source = &level;
        width = w;
        height = h;
    }
}
} // namespace

Texture2D::Texture2D(int width, int height, Color32 fill)
{
    // Zero or negative sides become 1, so _pixels is never empty and GetPixel has something to
    // return.
    _width = std::clamp(width, 1, MAX_SIDE);
    _height = std::clamp(height, 1, MAX_SIDE);
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill);
}

Texture2D::~Texture2D()
{
    // Under a newer context the number could name someone else's texture, so it is deleted only in
    // the one that made it.
    if (_handle && detail::GraphicsContext::IsCurrent(_generation))
        glDeleteTextures(1, &_handle);
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadFromFile(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads just the header, so an oversized picture is turned down before memory is spent on
    // decoding it.
    if (!stbi_info(path.c_str(), &width, &height, &channels))
    {
        return TextureResult::Fail(path + ": " +
                                   (stbi_failure_reason() ? stbi_failure_reason() : "not a picture"));
    }
    if (width > MAX_SIDE || height > MAX_SIDE)
    {
        return TextureResult::Fail(path + ": picture larger than " + std::to_string(MAX_SIDE) +
                                   " pixels a side");
    }
    // The final 4 asks for RGBA whatever the file holds, which FromStb's row copies depend on.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    TextureResult texture = FromStb(data, width, height);
    if (!texture)
        return TextureResult::Fail(path + ": " + texture.Error());
    texture.Value()->SetName(path);
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadFromMemory(const unsigned char* bytes, size_t size)
{
    // stb_image takes the length as an int, so a larger size would not survive the cast.
    if (size > static_cast<size_t>(INT32_MAX))
        return TextureResult::Fail("picture too large");
    int width = 0;
    int height = 0;
    int channels = 0;
    const int length = static_cast<int>(size);
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels) || width > MAX_SIDE ||
        height > MAX_SIDE)
    {
        return TextureResult::Fail(stbi_failure_reason() ? stbi_failure_reason() : "not a picture");
    }
    unsigned char* data = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    return FromStb(data, width, height);
}

// One texture shared by all callers: editing it changes it for everyone.
const std::shared_ptr<Texture2D>& Texture2D::White()
{
    static const std::shared_ptr<Texture2D> white = []
    {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetName("White");
        return t;
    }();
    return white;
}

Color32 Texture2D::GetPixel(int x, int y) const
{
    // Reads outside the picture return the nearest edge pixel, while SetPixel ignores writes out
    // there.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

// Sets no dirty flag, so many pixels can be written cheaply; call Apply or ApplyRegion afterwards
// for the GPU to see them.
void Texture2D::SetPixel(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = color;
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    SetPixel(x, y, Color32(color));
}

void Texture2D::SetPixels(std::vector<Color32> pixels)
{
    // A wrong count is dropped silently, which keeps _pixels at width * height, the size the
    // upload reads.
    if (pixels.size() != _pixels.size())
        return;
    _pixels = std::move(pixels);
    _pixelsDirty = true;
}

// Copies the part of the block that overlaps the texture and, like SetPixel, leaves the upload to
// Apply or ApplyRegion.
void Texture2D::SetPixelBlock(int x, int y, int width, int height, const Color32* block)
{
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + width, _width);
    if (!block || x0 >= x1)
        return;
    for (int row = std::max(y, 0); row < std::min(y + height, _height); ++row)
    {
        // Row and column offsets skip what was clipped: x = -2 with width 5 gives x0 = 0 and x1 =
        // 3, so 3 pixels are copied starting at the block's column 2.
        const Color32* from =
            block + static_cast<size_t>(row - y) * static_cast<size_t>(width) + static_cast<size_t>(x0 - x);
        std::copy(from, from + (x1 - x0),
                  _pixels.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * static_cast<size_t>(_width) +
                                                  static_cast<size_t>(x0)));
    }
}

// Keeps the bottom left part: 4 x 4 resized to 6 x 2 retains four columns of the lower two rows,
// and the two new columns get fill. An unchanged size returns early and fills nothing.
void Texture2D::Resize(int width, int height, Color32 fill)
{
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    if (width == _width && height == _height)
        return;
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    const int keepWidth = std::min(width, _width);
    for (int y = 0; y < std::min(height, _height); ++y)
    {
        const auto from = _pixels.begin() +
                          static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(_width));
        std::copy(from, from + keepWidth,
                  pixels.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(width)));
    }
    _pixels = std::move(pixels);
    _width = width;
    _height = height;
    _pixelsDirty = true;
    // A width of 0 means no rectangle is pending; the full upload covers it, and its coordinates
    // may not fit the new size.
    _dirtyWidth = 0;
}

// Makes no GL call: the upload waits for NativeHandle, so several calls before a draw cost one.
void Texture2D::Apply(bool updateMipmaps)
{
    _mipmaps = updateMipmaps;
    _pixelsDirty = true;
    _dirtyWidth = 0;
}

void Texture2D::ApplyRegion(int x, int y, int width, int height, bool updateMipmaps)
{
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, _width);
    const int y1 = std::min(y + height, _height);
    if (x0 >= x1 || y0 >= y1)
        return;
    // A change of mipmapping needs the whole texture again.
    if (updateMipmaps != _mipmaps)
    {
        Apply(updateMipmaps);
        return;
    }
    // A full upload is already due and will include this region.
    if (_pixelsDirty)
        return;
    if (_dirtyWidth == 0)
    {
        _dirtyX = x0;
        _dirtyY = y0;
        _dirtyWidth = x1 - x0;
        _dirtyHeight = y1 - y0;
        return;
    }
    // Grows the pending rectangle to hold both: 2 x 2 at (0, 0) with 2 x 4 at (6, 1) becomes 8 x 5
    // at (0, 0). The sizes use the old _dirtyX and _dirtyY, so those are assigned last.
    const int ux0 = std::min(_dirtyX, x0);
    const int uy0 = std::min(_dirtyY, y0);
    _dirtyWidth = std::max(_dirtyX + _dirtyWidth, x1) - ux0;
    _dirtyHeight = std::max(_dirtyY + _dirtyHeight, y1) - uy0;
    _dirtyX = ux0;
    _dirtyY = uy0;
}

uint32_t Texture2D::NativeHandle()
{
    if (!detail::GraphicsContext::Available())
        return 0;
    if (_handle && _generation != detail::GraphicsContext::Generation())
    {
        // Made under a context that is gone: its name means nothing now.
        _handle = 0;
    }
    if (!_handle)
    {
        glGenTextures(1, &_handle);
        _generation = detail::GraphicsContext::Generation();
        // A fresh GL name has neither storage nor parameters, so everything is sent, whatever was
        // pending.
        _pixelsDirty = true;
        _samplingDirty = true;
    }
    // With nothing pending the texture is not bound, so callers must bind the returned name
    // themselves.
    if (_pixelsDirty || _samplingDirty || _dirtyWidth > 0)
    {
        glBindTexture(GL_TEXTURE_2D, _handle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (_pixelsDirty)
        {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         _pixels.data());
            if (_mipmaps)
                UploadMipLevels(_pixels, _width, _height);
        }
        else if (_dirtyWidth > 0)
        {
            // Makes GL step a full texture row between lines of the rectangle. The setting belongs
            // to the context, so it is put back to 0 before other uploads can trip over it.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, _width);
            glTexSubImage2D(GL_TEXTURE_2D, 0, _dirtyX, _dirtyY, _dirtyWidth, _dirtyHeight, GL_RGBA,
                            GL_UNSIGNED_BYTE,
                            _pixels.data() + static_cast<size_t>(_dirtyY) * static_cast<size_t>(_width) +
                                static_cast<size_t>(_dirtyX));
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            // A partly changed picture is rare with mip levels (atlases have none); the driver remakes them.
            if (_mipmaps)
                glGenerateMipmap(GL_TEXTURE_2D);
        }
        // Runs after pixel uploads too, because the right minifying filter depends on whether mip
        // levels exist.
        ApplySampling(_mipmaps);
        _pixelsDirty = false;
        _samplingDirty = false;
        _dirtyWidth = 0;
    }
    return _handle;
}

} // namespace Runtime
