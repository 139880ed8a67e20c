/*
 * Drives the SDL input chain with made-up events and a virtual controller, then checks the
 * actions, devices and translated events that come out. The fixture tests queue SDL events or set
 * pad axes, and nothing is seen by the actions until engine.Step() pumps them through the render,
 * SDL and input systems. The plain tests need no engine: they check key names, event translation
 * and rumble patterns directly. Input devices are held for the whole process, so the fixture
 * removes them after a test.
 */
#include "XvfbDisplay.h"

#include "runtime/core/Engine.h"
#include "runtime/input/EventKeyboard.h"
#include "runtime/input/InputActionMap.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/sdl/SdlEvents.h"
#include "runtime/input/sdl/SdlGamepad.h"
#include "runtime/input/sdl/SdlInputSystem.h"
#include "runtime/input/sdl/SdlRumble.h"
#include "runtime/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace Runtime;

namespace
{

// Window events pumped by the render system, SDL devices, then the input system: the order the game
// adds them in.
class SdlInputTest : public ::testing::Test
{
protected:
    // GoogleTest runs TearDown even when this method skips, and the pointers below may still be
    // null then, so TearDown must not use them.
    void SetUp() override
    {
        std::string reason;
        if (!MontaroTest::XvfbDisplay::Ensure(reason))
            GTEST_SKIP() << "no X display: " << reason;
        // The hidden test window never has focus; SDL would hold pad changes back without this.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        RenderSystemOptions options;
        options.window.width = 64;
        options.window.height = 64;
        options.window.hidden = true;
        auto& render = engine.AddSystem<RenderSystem>(options);
        if (const Result<void> opened = render.OpenWindow(); !opened)
            GTEST_SKIP() << "no window: " << opened.Error();
        // The window has to be open before this point, because Attach needs it.
        sdl = &engine.AddSystem<SdlInputSystem>();
        engine.AddSystem<InputSystem>();
        ASSERT_TRUE(sdl->Attach(*render.GetWindow()));

        // Two bindings on one action let the keyboard test and the pad test read the same value.
        // The map is enabled only once its bindings are complete.
        accelerate = &map.AddAction("Accelerate", InputActionType::Value);
        accelerate->AddBinding("<Keyboard>/w");
        accelerate->AddBinding("<Gamepad>/rightTrigger");
        steer = &map.AddAction("Steer", InputActionType::Value);
        steer->AddBinding("<Gamepad>/leftStick/x");
        map.Enable();
    }

    // The device list is reached through static calls and outlives the fixture; a device left in
    // it would still be found by the next test.
    void TearDown() override
    {
        map.Disable();
        InputSystem::RemoveAllDevices();
    }

    // Only queues the event: SDL copies it, so the local may go, and the key takes effect at the
    // next engine.Step(). Just the scancode is filled in, which is all that the keyboard path
    // needs here.
    static void PushKey(SDL_Scancode code, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        SDL_PushEvent(&event);
    }

    // Declared first and so destroyed last, after the map and its actions. The raw pointers below
    // are borrowed from the engine and the map and are never deleted here.
    Engine engine{EngineOptions{.headless = true}};
    SdlInputSystem* sdl = nullptr;
    InputActionMap map{"Test"};
    InputAction* accelerate = nullptr;
    InputAction* steer = nullptr;
};

TEST_F(SdlInputTest, KeyEventsDriveKeyboardActionsAndFocusLossReleasesKeys)
{
    PushKey(SDL_SCANCODE_W, true);
    engine.Step();
    EXPECT_EQ(accelerate->ReadValue<float>(), 1.0f);
    EXPECT_EQ(sdl->Keyboard()->ControlValue("w"), 1.0f);

    PushKey(SDL_SCANCODE_W, false);
    engine.Step();
    EXPECT_EQ(accelerate->ReadValue<float>(), 0.0f);

    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_LEFT, true);
    // Queued behind two key presses with no releases, all handled in one step. Both keys must read
    // 0 afterwards; otherwise a key held while the window loses focus would stay down for good, as
    // its release goes elsewhere.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    engine.Step();
    EXPECT_EQ(sdl->Keyboard()->ControlValue("w"), 0.0f);
    EXPECT_EQ(sdl->Keyboard()->ControlValue("leftArrow"), 0.0f);
}

// Runs the chain from scancode to SDL's key name to binding path, for example "Return" to "enter".
// The last row has no binding name and must give an empty string rather than null, which
// EXPECT_STREQ tells apart.
TEST(EventKeyboardPaths, KeyNamesMapToTheBindingNames)
{
    const struct
    {
        SDL_Scancode code;
        const char* path;
    } cases[] = {{SDL_SCANCODE_W, "w"},
                 {SDL_SCANCODE_0, "0"},
                 {SDL_SCANCODE_1, "1"},
                 {SDL_SCANCODE_F12, "f12"},
                 {SDL_SCANCODE_UP, "upArrow"},
                 {SDL_SCANCODE_SPACE, "space"},
                 {SDL_SCANCODE_RETURN, "enter"},
                 {SDL_SCANCODE_LSHIFT, "leftShift"},
                 {SDL_SCANCODE_GRAVE, "backquote"},
                 {SDL_SCANCODE_KP_ENTER, "numpadEnter"},
                 {SDL_SCANCODE_APPLICATION, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(EventKeyboard::ControlPath(SDL_GetScancodeName(c.code)), c.path);
    }
}

TEST(SdlEventsTranslation, MouseFingersAndTextBecomeInputEvents)
{
    SdlEvents translate;
    // A high-DPI window: 100 x 50 units, 200 x 100 pixels.
    translate.SetWindowSize(100, 50, 200, 100);
    // Reused for each translation below, so a check reads what the latest successful call wrote.
    InputEvent out;

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, while the translated event calls it 1. Positions scale by
    // 200 / 100 = 2: x is 10 × 2 = 20, and y is 100 − 5 × 2 = 90.
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 10;
    click.button.y = 5;
    ASSERT_TRUE(translate.Translate(click, out));
    EXPECT_EQ(out.type, InputEventType::PointerDown);
    EXPECT_EQ(out.pointerId, 0);
    EXPECT_EQ(out.button, 1);
    EXPECT_FLOAT_EQ(out.x, 20.0f);
    EXPECT_FLOAT_EQ(out.y, 90.0f); // y up from the bottom

    // Two fingers get their own small ids, freed when they lift.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 987654;
    // SDL gives finger positions as fractions of the window, so x is 0.5 × 200 = 100 and y is (1 −
    // 0.25) × 100 = 75. Id 0 belongs to the mouse, so fingers start at 1.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    ASSERT_TRUE(translate.Translate(finger, out));
    EXPECT_EQ(out.pointerId, 1);
    EXPECT_FLOAT_EQ(out.x, 100.0f);
    EXPECT_FLOAT_EQ(out.y, 75.0f);
    finger.tfinger.fingerId = 42;
    ASSERT_TRUE(translate.Translate(finger, out));
    EXPECT_EQ(out.pointerId, 2);
    finger.type = SDL_FINGERUP;
    // The lift still reports id 1 and only then frees it. The next new finger takes 1 again, while
    // finger 42 keeps 2.
    finger.tfinger.fingerId = 987654;
    ASSERT_TRUE(translate.Translate(finger, out));
    EXPECT_EQ(out.type, InputEventType::PointerUp);
    EXPECT_EQ(out.pointerId, 1);
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    ASSERT_TRUE(translate.Translate(finger, out));
    EXPECT_EQ(out.pointerId, 1);

    // The mouse copy SDL makes of a touch is dropped.
    click.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translate.Translate(click, out));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The name holds a two-byte UTF-8 letter, so the check fails if text is cut or converted byte
    // by byte.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë");
    ASSERT_TRUE(translate.Translate(text, out));
    EXPECT_EQ(out.Text(), "Zoë");

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.sym = SDLK_RETURN;
    // Shift comes from the modifier bits of this one event; no separate press of the shift key is
    // needed.
    key.key.keysym.mod = KMOD_LSHIFT;
    key.key.repeat = 1;
    ASSERT_TRUE(translate.Translate(key, out));
    EXPECT_EQ(out.Key(), "Return");
    EXPECT_EQ(out.Code(), "Return");
    EXPECT_TRUE(out.Shift());
    EXPECT_TRUE(out.repeat);
}

TEST_F(SdlInputTest, WindowCloseAsksTheEngineToQuit)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The very step that pumps the quit event must already return false, so a loop on Step() ends
    // without running another frame.
    EXPECT_FALSE(engine.Step());
    EXPECT_TRUE(engine.QuitRequested());
}

// Motor strengths in the order SDL sent them, low frequency first; a pair of zeros means the
// motors were stopped.
struct RumbleLog
{
    std::vector<std::pair<Uint16, Uint16>> calls;
};

// SDL calls this in place of real motors, with the pointer from the descriptor's userdata.
// Returning 0 reports success.
int RecordRumble(void* userdata, Uint16 low, Uint16 high)
{
    static_cast<RumbleLog*>(userdata)->calls.emplace_back(low, high);
    return 0;
}

// A virtual controller stands in for a plugged-in pad: SDL maps it like any real one.
TEST_F(SdlInputTest, PluggedPadFeedsActionsRumblesAndLeavesWhenUnplugged)
{
    // Must outlive the virtual pad, because SDL writes into it through userdata.
    RumbleLog rumble;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as SDL's controller has, so the controller axis constants can be
    // used as joystick axis numbers further down.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = &rumble;
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    // The test's own handle, needed to move the virtual axes; the input system finds and opens the
    // pad by itself during the step.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);

    engine.Step();
    ASSERT_EQ(sdl->Gamepads().size(), 1u);
    EXPECT_NE(InputSystem::FindDevice("Gamepad"), nullptr);
    EXPECT_TRUE(sdl->Rumble()->CanVibrate());

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // The negative end reaches one further than the positive one. Dividing by 32767 alone would
    // give about −1.00003 and fail the check, so both ends must land exactly on 1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    engine.Step();
    EXPECT_FLOAT_EQ(accelerate->ReadValue<float>(), 1.0f);
    EXPECT_FLOAT_EQ(steer->ReadValue<float>(), -1.0f);

    // Failure plays three pulses, one at once and the rest as frames pass (SDL ends each pulse at
    // its pump, so the equal second pulse reaches the motors again).
    Haptics::Play(HapticKind::Failure);
    ASSERT_EQ(rumble.calls.size(), 1u);
    EXPECT_GT(rumble.calls[0].first, 0);
    // The two-second limit turns a pattern that never ends into a failed check instead of a
    // hanging test.
    const uint64_t start = SDL_GetTicks64();
    while (sdl->Rumble()->Playing() && SDL_GetTicks64() - start < 2000)
    {
        engine.Step();
        SDL_Delay(5);
    }
    // Calls with both motors at zero are stops, not pulses, so they are left out of the count.
    size_t pulses = 0;
    for (const auto& [low, high] : rumble.calls)
        pulses += (low > 0 || high > 0) ? 1 : 0;
    EXPECT_EQ(pulses, SdlRumble::Pattern(HapticKind::Failure).size());

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    engine.Step();
    EXPECT_TRUE(sdl->Gamepads().empty());
    EXPECT_EQ(InputSystem::FindDevice("Gamepad"), nullptr);
    EXPECT_FALSE(sdl->Rumble()->CanVibrate());
    // The trigger was still fully pressed when the pad went away, and no release event came. The
    // action must fall back to 0 by itself, or the car would keep accelerating.
    engine.Step();
    EXPECT_EQ(accelerate->ReadValue<float>(), 0.0f);
}

TEST(SdlRumblePatterns, EveryKindHasAShortAudiblePattern)
{
    // Walks the enum by number, so it relies on values without gaps and on HeavyImpact being the
    // last; a kind added after it would not be tested.
    for (int kind = 0; kind <= static_cast<int>(HapticKind::HeavyImpact); ++kind)
    {
        SCOPED_TRACE(kind);
        const auto pattern = SdlRumble::Pattern(static_cast<HapticKind>(kind));
        ASSERT_FALSE(pattern.empty());
        uint32_t total = 0;
        for (const RumblePulse& pulse : pattern)
        {
            // One motor may rest during a pulse, but not both. Pauses count towards the limit of
            // one second per pattern.
            EXPECT_GT(pulse.low + pulse.high, 0.0f);
            total += pulse.milliseconds + pulse.pauseMilliseconds;
        }
        EXPECT_LE(total, 1000u);
    }
}

} // namespace
