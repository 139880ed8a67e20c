/*
 * Checks two calculations behind a turntable's redraws: whether a pose differs enough from the
 * last drawn one to need a new picture, and how many pixels a world unit covers for a given
 * camera.
 */
#include "game/previews/TurntableStep.h"

#include <gtest/gtest.h>

using Runtime::Quaternion;
using Runtime::Vector3;

TEST(TurntableStepTest, APictureIsDueOnceAPointOfTheCarMovedAPixelOrItAged)
{
    // 100 pixels a unit, a car reaching 2 units from its pivot: a pixel is 0.01 units, or a turn of
    // 0.005 rad (0.286 degrees) at its tip.
    const float ppu = 100.0f, reach = 2.0f;
    const TurntablePose last{{0, 0, 0}, Quaternion::Identity(), 1.0f};
    struct Case
    {
        const char* what;
        TurntablePose now;
        bool due;
    };
    // In the last row the lift is 0.0051 units and the turn of 0.146 degrees moves the tip by
    // about 0.0051 more. The sum of 0.0102 passes the 0.01 of a pixel, though neither part does
    // alone.
    const Case cases[] = {
        {"unmoved", {{0, 0, 0}, Quaternion::Identity(), 1.05f}, false},
        {"unmoved but aged", {{0, 0, 0}, Quaternion::Identity(), 1.0f + TurntableStep::MaxAge}, true},
        {"lifted under a pixel", {{0, 0.009f, 0}, Quaternion::Identity(), 1.02f}, false},
        {"lifted a pixel", {{0, 0.0101f, 0}, Quaternion::Identity(), 1.02f}, true},
        {"turned half a pixel", {{0, 0, 0}, Quaternion::Euler(0, 0.143f, 0), 1.02f}, false},
        {"turned a pixel", {{0, 0, 0}, Quaternion::Euler(0, 0.29f, 0), 1.02f}, true},
        {"rocked a pixel", {{0, 0, 0}, Quaternion::Euler(0.29f, 0, 0), 1.02f}, true},
        {"half a pixel each way adds up", {{0, 0.0051f, 0}, Quaternion::Euler(0, 0.146f, 0), 1.02f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurntableStep::Visible(last, c.now, reach, ppu), c.due) << c.what;
}

TEST(TurntableStepTest, PixelsPerUnitFollowTheCamera)
{
    // 90 degrees at 1 unit: the view is 2 units high.
    EXPECT_NEAR(TurntableStep::PixelsPerUnit(100.0f, 90.0f, 1.0f), 50.0f, 1e-3f);
    // Four times the distance makes the view 8 units high: 100 / 8 = 12.5.
    EXPECT_NEAR(TurntableStep::PixelsPerUnit(100.0f, 90.0f, 4.0f), 12.5f, 1e-3f);
    // With a field of view of 0 the last argument counts as half the view's height: 100 / (2 * 2)
    // = 25.
    EXPECT_NEAR(TurntableStep::PixelsPerUnit(100.0f, 0.0f, 1.0f, 2.0f), 25.0f, 1e-3f);
    // A distance of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(TurntableStep::PixelsPerUnit(100.0f, 34.0f, 0.0f), 0.0f);
}
