#pragma once

#include "runtime/math/Color32.h"
#include "runtime/render/Texture.h"

#include <memory>
#include <vector>

namespace Runtime
{

// A texture cameras draw into: 8-bit RGBA colour plus an optional depth buffer (0, 16 or 24 bits).
// The GPU side is made on first use and kept until Release or a size change.
class RenderTexture final : public Texture
{
public:
    RenderTexture(int width, int height, int depthBits = 16);
    ~RenderTexture() override;

    int DepthBits() const { return _depthBits; }
    // Frees the GPU side; the next use makes it again.
    void Release();
    bool IsCreated() const { return _framebuffer != 0; }
    // Changes the size; the GPU side is made again at the next use.
    void Resize(int width, int height);

    // The texture the renderer, a camera or Screenshot last made current, or null for the window.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    // Pixels bottom row first; empty without a graphics context.
    std::vector<Color32> ReadPixels();

    uint32_t NativeHandle() override;
    // Binds the framebuffer (making it if needed); false without a context or on an incomplete FBO.
    bool BindFramebuffer();

private:
    void Create();

    int _depthBits;
    uint32_t _framebuffer = 0;
    uint32_t _color = 0;
    uint32_t _depth = 0;
    uint32_t _generation = 0;
};

} // namespace Runtime
