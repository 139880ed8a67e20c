/*
 * Records filter and wrap choices and turns them into GL parameters. The setters make no GL call,
 * so they work without a context; they raise _samplingDirty for the subclass to act on, and it
 * must bind its texture before calling ApplySampling.
 */
#include "runtime/render/Texture.h"

#include "runtime/render/detail/GL.h"

namespace Runtime
{

void Texture::SetFilter(FilterMode filter)
{
    _filter = filter;
    _samplingDirty = true;
}

void Texture::SetWrap(TextureWrapMode wrap)
{
    _wrap = wrap;
    _samplingDirty = true;
}

void Texture::ApplySampling(bool hasMipmaps) const
{
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    switch (_filter)
    {
    case FilterMode::Point:
        // A mipmap filter on a texture without its smaller levels makes it incomplete in GL, so
        // each mode has a plain fallback; Trilinear then equals Bilinear.
        minFilter = hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
        break;
    case FilterMode::Bilinear:
        minFilter = hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        break;
    case FilterMode::Trilinear:
        minFilter = hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        break;
    }
    const GLint wrap = _wrap == TextureWrapMode::Repeat   ? GL_REPEAT
                       : _wrap == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                          : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace Runtime
