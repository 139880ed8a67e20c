#pragma once

#include "runtime/render/Texture.h"
#include "runtime/render/Texture2D.h"

#include <functional>
#include <memory>

namespace Runtime
{

// A picture drawn on the CPU the first time something needs it: the first draw, or the first read of
// its pixels. A headless run that never draws it never pays for painting it.
class PaintedTexture final : public Texture
{
public:
    // Fills a `width` x `height` picture that starts transparent.
    using Painter = std::function<void(Texture2D&)>;

    PaintedTexture(int width, int height, Painter paint);

    bool Painted() const { return _picture != nullptr; }
    // The painted picture, painting it now when it is not yet.
    Texture2D& Picture();

    // 0 without a graphics context, and then nothing is painted.
    uint32_t NativeHandle() override;

private:
    Painter _paint;
    std::unique_ptr<Texture2D> _picture;
};

} // namespace Runtime
