#pragma once

#include "runtime/math/Color.h"
#include "runtime/math/Color32.h"
#include "runtime/platform/Result.h"
#include "runtime/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime
{

// An RGBA8 picture: loaded from a PNG (or JPEG/TGA) file or memory, or made from pixels. Rows run
// bottom to top, as GL samples them (row 0 is the bottom of the picture).
class Texture2D final : public Texture
{
public:
    Texture2D(int width, int height, Color32 fill = {255, 255, 255, 255});
    ~Texture2D() override;

    // Fails, with a reason, when the file is missing or not a picture stb can read.
    static Result<std::shared_ptr<Texture2D>> LoadFromFile(const std::string& path);
    static Result<std::shared_ptr<Texture2D>> LoadFromMemory(const unsigned char* data, size_t size);
    // 1x1 white: what samplers read when a material sets no texture.
    static const std::shared_ptr<Texture2D>& White();

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void SetPixel(int x, int y, Color color);
    const std::vector<Color32>& Pixels() const { return _pixels; }
    void SetPixels(std::vector<Color32> pixels);
    // Writes a width × height block of pixels (rows bottom to top) with its lower-left corner at
    // (x, y); parts outside the texture are dropped. Call Apply or ApplyRegion afterwards.
    void SetPixelBlock(int x, int y, int width, int height, const Color32* block);
    // A new size: the pixels kept stay where they were (from the lower-left corner), new ones are
    // `fill`; the whole texture is sent again at the next draw.
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    // Sends changed pixels to the GPU at the next draw (building mipmaps when asked).
    void Apply(bool updateMipmaps = true);
    // Sends only this rectangle at the next draw (a sub-image upload), merged with others pending.
    void ApplyRegion(int x, int y, int width, int height, bool updateMipmaps = true);

    uint32_t NativeHandle() override;

private:
    std::vector<Color32> _pixels;
    uint32_t _handle = 0;
    uint32_t _generation = 0;
    bool _pixelsDirty = true;
    bool _mipmaps = true;
    // The pending sub-image rectangle (empty when width is 0).
    int _dirtyX = 0;
    int _dirtyY = 0;
    int _dirtyWidth = 0;
    int _dirtyHeight = 0;
};

} // namespace Runtime
