#pragma once

#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

// A headless engine and an empty loaded scene per test.
class CoreSceneTest : public ::testing::Test
{
protected:
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Test");
};
