#pragma once

#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

// The game's action set as it ships, read from the source tree's content.
inline std::string MainInputSystemJson()
{
    auto text =
        Runtime::Files::ReadAllText(TestSupport::SourceDir() / "content" / "input" / "MainInputSystem.json");
    EXPECT_TRUE(text) << text.Error();
    return text ? text.Value() : std::string();
}
