#pragma once

#include "runtime/math/Color32.h"
#include "runtime/platform/Result.h"

#include <string>
#include <vector>

namespace Runtime
{

// Pixels read back from the GPU, bottom row first.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Reads what was drawn and writes it as PNG. The source is the active render texture if one is set,
// else the window's back buffer, which holds this frame's picture only until the swap: call Capture
// or Save from the render pass, or use SaveAtEndOfFrame, which the render system serves after the
// cameras have drawn and before it swaps.
class Screenshot
{
public:
    // False without a graphics context.
    static bool Capture(Image& image);
    static Result<void> Save(const std::string& path);
    static Result<void> WritePng(const std::string& path, const Image& image);
    // Queued for the end of the current frame's render.
    static void SaveAtEndOfFrame(std::string path);
    // For the render system: saves every queued request; returns how many were written.
    static int SavePending();
};

} // namespace Runtime
