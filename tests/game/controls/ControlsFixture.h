/*
 * Gives controls tests a headless engine that moves 1/60 s per Frame(), with one virtual keyboard
 * and one virtual pad. The constructor redirects the preferences to a temporary folder first, then
 * adds the input system and after it the devices.
 */
#pragma once

#include "game/controls/ControlsSettings.h"
#include "runtime/core/Engine.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/platform/IHapticDevice.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

// A headless engine with its input system, a keyboard and a pad, and the stored preferences in a
// fresh folder.
class ControlsFixture : public ::testing::Test
{
protected:
    ControlsFixture()
    {
        Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json");
        engine.AddSystem<Runtime::InputSystem>();
        keyboard = Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>();
        gamepad = Runtime::InputSystem::AddDevice<Runtime::VirtualGamepad>();
    }
    ~ControlsFixture() override
    {
        // Devices and haptics are reached through static calls, so one test's state could
        // otherwise carry over into the next.
        Runtime::InputSystem::RemoveAllDevices();
        Runtime::Haptics::SetStrength(1.0f);
        Runtime::Haptics::SetDevice(nullptr);
    }

    ControlsSettings& Settings() { return *ControlsSettings::Current(); }
    void Frame() { engine.RunFrames(1); }

    // Declared before the engine and so destroyed after it: the folder still exists while the
    // engine shuts down.
    TestSupport::TempDir dir;
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    std::shared_ptr<Runtime::VirtualKeyboard> keyboard;
    std::shared_ptr<Runtime::VirtualGamepad> gamepad;
};
