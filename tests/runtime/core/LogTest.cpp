/*
 * Checks that a scoped capture matches by level and substring, counts matches, and starts empty,
 * so lines logged during an earlier capture do not show up.
 */
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

using namespace Runtime;

TEST(Log, CaptureSeesLinesWithTheirLevelOnlyWhileInScope)
{
    {
        ScopedLogCapture capture;
        Log::Warning("tyre pressure low");
        Log::Error("engine on fire");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "tyre"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "tyre"));
        EXPECT_EQ(capture.Count("engine"), 1u);
    }
    ScopedLogCapture later;
    Log::Info("after");
    EXPECT_FALSE(later.Contains("engine"));
}
