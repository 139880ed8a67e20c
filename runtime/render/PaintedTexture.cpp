/*
 * Puts off painting until Picture or NativeHandle first needs the texture, then passes filter and
 * wrap on to the inner Texture2D before giving out its handle.
 */
#include "runtime/render/PaintedTexture.h"

#include "runtime/render/detail/GraphicsContext.h"

#include <algorithm>
#include <utility>

namespace Runtime
{

PaintedTexture::PaintedTexture(int width, int height, Painter paint) : _paint(std::move(paint))
{
    // Known before the picture is painted: sprites and texel sizes read it. Texture2D clamps alike.
    _width = std::clamp(width, 1, 16384);
    _height = std::clamp(height, 1, 16384);
}

Texture2D& PaintedTexture::Picture()
{
    if (!_picture)
    {
        _picture = std::make_unique<Texture2D>(_width, _height, Color32{0, 0, 0, 0});
        _picture->SetName(_name);
        if (_paint)
            _paint(*_picture);
        // The painter runs once; dropping it also lets go of whatever it captured.
        _paint = nullptr;
        // The new picture has not been given the filter and wrap yet.
        _samplingDirty = true;
    }
    return *_picture;
}

uint32_t PaintedTexture::NativeHandle()
{
    if (!detail::GraphicsContext::Available())
        return 0;
    Texture2D& picture = Picture();
    if (_samplingDirty)
    {
        picture.SetFilter(_filter);
        picture.SetWrap(_wrap);
        _samplingDirty = false;
    }
    return picture.NativeHandle();
}

} // namespace Runtime
