/*
 * Manages a framebuffer with a colour texture and an optional depth renderbuffer. The constructor
 * and Resize only record sizes; binding, sampling or reading the texture leads to Create, which
 * makes the GL objects if they are missing. Those objects belong to the context generation they
 * were made in, and that number decides whether they can still be used or deleted. The active
 * pointer is shared by all instances and owns nothing.
 */
#include "runtime/render/RenderTexture.h"

#include "runtime/core/Log.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GraphicsContext.h"

#include <algorithm>

namespace Runtime
{

namespace
{
RenderTexture* active = nullptr;
constexpr int MAX_SIDE = 8192;
} // namespace

// Depth is rounded to a supported format: 0 or less means no depth buffer, 1 to 16 gives 16 and
// anything higher gives 24, so 8 becomes 16 and 32 becomes 24.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _depthBits(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24))
{
    _width = std::clamp(width, 1, MAX_SIDE);
    _height = std::clamp(height, 1, MAX_SIDE);
    _filter = FilterMode::Bilinear;
    _wrap = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture()
{
    // Keeps Active() from returning a destroyed texture.
    if (active == this)
        active = nullptr;
    Release();
}

void RenderTexture::Release()
{
    // GL names mean something only in the context that made them; in another one the same numbers
    // could belong to other objects, so then they are just forgotten.
    if (_framebuffer && detail::GraphicsContext::IsCurrent(_generation))
    {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_color);
        if (_depth)
            glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _color = _depth = 0;
}

void RenderTexture::Resize(int width, int height)
{
    // Clamped before comparing, so asking an 8192 x 100 texture for 9000 x 100 changes nothing and
    // keeps the GPU side.
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    if (width == _width && height == _height)
        return;
    Release();
    _width = width;
    _height = height;
}

RenderTexture* RenderTexture::Active()
{
    return active;
}

void RenderTexture::SetActive(RenderTexture* texture)
{
    active = texture;
}

// Leaves the new framebuffer bound, so callers must bind what they need afterwards.
void RenderTexture::Create()
{
    if (_framebuffer && _generation != detail::GraphicsContext::Generation())
        _framebuffer = _color = _depth = 0;
    if (_framebuffer)
        return;
    _generation = detail::GraphicsContext::Generation();
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    // The null pointer reserves storage without uploading, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling(false);
    _samplingDirty = false;
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    if (_depthBits)
    {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, _depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("RenderTexture: framebuffer incomplete (" + std::to_string(_width) + "x" +
                   std::to_string(_height) + ")");
}

bool RenderTexture::BindFramebuffer()
{
    if (!detail::GraphicsContext::Available())
        return false;
    Create();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
}

uint32_t RenderTexture::NativeHandle()
{
    if (!detail::GraphicsContext::Available())
        return 0;
    if (!_framebuffer || _generation != detail::GraphicsContext::Generation())
    {
        // Asking for the handle may happen while another target is being drawn to, and Create
        // changes the binding, so the previous one is put back.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        Create();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    if (_samplingDirty)
    {
        // Sampling parameters are set on the bound texture, so a changed filter or wrap waits
        // until here, where a context is available.
        glBindTexture(GL_TEXTURE_2D, _color);
        ApplySampling(false);
        _samplingDirty = false;
    }
    return _color;
}

std::vector<Color32> RenderTexture::ReadPixels()
{
    std::vector<Color32> pixels;
    if (!detail::GraphicsContext::Available())
        return pixels;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    BindFramebuffer();
    // One element per pixel, so the buffer must be sized before GL writes into it.
    pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

} // namespace Runtime
