/*
 * Guards the ten avatar backgrounds against looking flat or alike by measuring their pixels. One
 * pass over each picture gathers channel sums and squared brightness and copies the pixels to a
 * shared sheet; the averages are then compared pair by pair. The sheet is written last, as a PNG.
 */
#include "content/ui/AvatarBackgrounds.h"
#include "runtime/render/Screenshot.h"
#include "runtime/render/Texture2D.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

// Ten distinct, textured pictures (not flat colours); a contact sheet of them is written beside the
// build for a person to look at.
TEST(AvatarBackgroundsTest, TenDistinctTexturedPictures)
{
    auto catalog = AvatarBackgroundCatalog();
    constexpr int n = AvatarBackgroundSize;
    Runtime::Image sheet{n * 5, n * 2, std::vector<Runtime::Color32>(static_cast<size_t>(n * n * 10))};
    float means[10][3] = {};
    for (int id = 0; id < 10; ++id)
    {
        // The cast gives null for any other kind of texture, and the assertions stop the test
        // before pixels are read from it or copied outside its cell.
        auto texture = std::dynamic_pointer_cast<Runtime::Texture2D>(catalog->Get(id)->texture);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width(), n);
        double sum[3] = {}, squares = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                const Runtime::Color32 c = texture->GetPixel(x, y);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                const double luma = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
                squares += luma * luma;
                // Five pictures fill a row and IDs 0 to 4 take the higher y values: picture 7
                // starts at x = 2n, y = 0.
                const int sx = (id % 5) * n + x, sy = (1 - id / 5) * n + y;
                sheet.pixels[static_cast<size_t>(sy * sheet.width + sx)] = c;
            }
        const double count = n * n;
        const double meanLuma = (0.3 * sum[0] + 0.59 * sum[1] + 0.11 * sum[2]) / count;
        // The mean of the squares less the square of the mean is the variance, so its root is the
        // spread of brightness; a single flat colour would give 0.
        EXPECT_GT(std::sqrt(squares / count - meanLuma * meanLuma), 12.0) << "picture " << id << " is flat";
        for (int k = 0; k < 3; ++k)
            means[id][k] = static_cast<float>(sum[k] / count);
    }
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b)
        {
            // The three channel differences are added up, so two pictures may share one channel if
            // the others differ enough.
            const float d = std::abs(means[a][0] - means[b][0]) + std::abs(means[a][1] - means[b][1]) +
                            std::abs(means[a][2] - means[b][2]);
            EXPECT_GT(d, 12.0f) << "pictures " << a << " and " << b << " look alike";
        }
    const Runtime::Result<void> written =
        Runtime::Screenshot::WritePng((TestSupport::BuildDir() / "avatar-backgrounds.png").string(), sheet);
    EXPECT_TRUE(written) << written.Error();
}
