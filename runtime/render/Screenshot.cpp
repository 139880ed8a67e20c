/*
 * Reads the active render texture, or else the window's back buffer, into an image and writes it
 * as PNG. Save does both at once, while SaveAtEndOfFrame only queues a path for SavePending, which
 * has to run after drawing and before the swap. Images keep GL's bottom-first row order until
 * WritePng flips them.
 */
#include "runtime/render/Screenshot.h"

#include "runtime/core/Log.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/render/Window.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GraphicsContext.h"

#include <stb_image_write.h>

#include <algorithm>

namespace Runtime
{

namespace
{
std::vector<std::string>& Pending()
{
    static std::vector<std::string> pending;
    return pending;
}
} // namespace

bool Screenshot::Capture(Image& image)
{
    if (!detail::GraphicsContext::Available())
        return false;
    // An active render texture wins over the window, so the picture has that texture's size.
    if (RenderTexture* texture = RenderTexture::Active())
    {
        image.width = texture->Width();
        image.height = texture->Height();
        image.pixels = texture->ReadPixels();
        return !image.pixels.empty();
    }
    const Window* window = Window::Current();
    if (!window)
        return false;
    image.width = window->PixelWidth();
    image.height = window->PixelHeight();
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    // The caller's framebuffer binding is saved and restored, so a capture does not redirect later
    // drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

Result<void> Screenshot::WritePng(const std::string& path, const Image& image)
{
    // The copies below index by width and height, so the pixel count must match exactly: a 4 x 3
    // image needs 12.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    {
        return Result<void>::Fail("empty image");
    }
    // PNG rows run top to bottom.
    std::vector<Color32> flipped(image.pixels.size());
    const size_t width = static_cast<size_t>(image.width);
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y)
    {
        // With width 4 and height 3, output row 0 copies from pixel 8, row 1 from 4 and row 2 from
        // 0.
        const size_t from = (static_cast<size_t>(image.height) - 1 - y) * width;
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(from), width,
                    flipped.begin() + static_cast<std::ptrdiff_t>(y * width));
    }
    // Four channels and a stride of width * 4 bytes rely on Color32 being four packed bytes in
    // RGBA order.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), image.width * 4))
    {
        return Result<void>::Fail("cannot write " + path);
    }
    return Result<void>::Ok();
}

Result<void> Screenshot::Save(const std::string& path)
{
    Image image;
    if (!Capture(image))
        return Result<void>::Fail("no picture to read (no window or graphics context)");
    return WritePng(path, image);
}

void Screenshot::SaveAtEndOfFrame(std::string path)
{
    Pending().push_back(std::move(path));
}

int Screenshot::SavePending()
{
    auto& pending = Pending();
    if (pending.empty())
        return 0;
    int saved = 0;
    Image image;
    // One capture serves every queued path, so all files from a frame show the same picture and
    // the pixels are read back once.
    if (Capture(image))
    {
        for (const std::string& path : pending)
        {
            if (const Result<void> written = WritePng(path, image))
            {
                ++saved;
                Log::Info("Screenshot saved to " + path);
            }
            else
            {
                // A path that cannot be written is logged and left out of the count; the remaining
                // paths are still tried.
                Log::Error("Screenshot: " + written.Error());
            }
        }
    }
    else
    {
        Log::Warning("Screenshot: nothing to capture (headless)");
    }
    // Emptied even when the capture or a write failed, so requests are not retried on the next
    // frame.
    pending.clear();
    return saved;
}

} // namespace Runtime
