/*
 * Paints a 32 by 32 white texture, opaque in the middle and clear at the rim, on the first call;
 * later calls return the same one.
 */
#include "content/support/SoftDotTexture.h"

#include "runtime/math/Color32.h"

#include <algorithm>
#include <cmath>
#include <vector>

const std::shared_ptr<Runtime::Texture2D>& SoftDotTexture()
{
    static const std::shared_ptr<Runtime::Texture2D> texture = []
    {
        constexpr int Side = 32;
        auto dot = std::make_shared<Runtime::Texture2D>(Side, Side);
        std::vector<Runtime::Color32> pixels(static_cast<size_t>(Side * Side));
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
            {
                // Samples the pixel's centre, mapped to -1..1: x = 0 gives -0.96875 and x = 31
                // gives 0.96875, so the dot is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / Side * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / Side * 2.0f - 1.0f;
                // Corners lie further than 1 from the centre; the clamp keeps them at 0.
                const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // The factor 1.6 keeps the dot opaque out to radius 0.375; at radius 0.5 alpha is
                // 0.8, stored as 204.
                const auto alpha = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, edge * 1.6f)));
                pixels[static_cast<size_t>(y * Side + x)] = Runtime::Color32{255, 255, 255, alpha};
            }
        dot->SetPixels(std::move(pixels));
        dot->Apply();
        return dot;
    }();
    return texture;
}
