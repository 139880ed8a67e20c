// A pressed button drawn by the real renderer (Xvfb + Mesa): its tint changes in the read-back pixels.
#include "tests/runtime/render/RenderTestSupport.h"

#include "runtime/input/InputSystem.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

using namespace Runtime;

namespace
{

class ButtonPixelTest : public RenderTest
{
};

TEST_F(ButtonPixelTest, APressedButtonShowsItsPressedTint)
{
    // The press below needs both systems: one takes in the pointer event and the other brings it
    // to the button.
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UI::EventSystem>();
    // The target matches the window, so screen pixels and target pixels agree.
    auto target = std::make_shared<RenderTexture>(160, 120);
    Camera& camera = MakeCamera(target, Color(0.2f, 0.2f, 0.2f, 1));
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<UI::RectTransform>();
    UI::Canvas& canvas = canvasObject.AddComponent<UI::Canvas>();
    canvas.SetScreenSpace(camera);
    // The reference equals the target's size, so a canvas unit is one pixel. The centred 60 by 40
    // button covers x from 50 to 110 and y from 40 to 80, which leaves the later sample at x = 115
    // just outside.
    canvas.SetReferenceResolution({160.0f, 120.0f});

    GameObject& go = scene.CreateGameObject("Press");
    go.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    go.AddComponent<UI::RectTransform>(Vector2{60.0f, 40.0f});
    UI::Image& image = go.AddComponent<UI::Image>();
    UI::Button& button = go.AddComponent<UI::Button>();
    button.SetTargetGraphic(&image);
    UI::ColorBlock colors;
    colors.normalColor = Color(0, 0, 1, 1);
    // Same as the normal colour, so hovering can't change the pixels and red can only mean a
    // press.
    colors.highlightedColor = Color(0, 0, 1, 1);
    colors.pressedColor = Color(1, 0, 0, 1);
    button.SetColors(colors);

    auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(Near(At(pixels, *target, 80, 60), Color32(0, 0, 255, 255), 3));
    // 0.2 of 255 is 51, the background; the tolerance of 3 allows for rounding.
    EXPECT_TRUE(Near(At(pixels, *target, 5, 5), Color32(51, 51, 51, 255), 3));

    // Only queued here; the frame run by RenderAndRead handles it before drawing.
    InputSystem::Events().Push(InputEvent::Pointer(InputEventType::PointerDown, 80, 60));
    pixels = RenderAndRead(*target);
    EXPECT_EQ(button.CurrentState(), UI::SelectionState::Pressed);
    EXPECT_TRUE(Near(At(pixels, *target, 80, 60), Color32(255, 0, 0, 255), 3));
    // Outside the button the background stays.
    EXPECT_TRUE(Near(At(pixels, *target, 80 + 35, 60), Color32(51, 51, 51, 255), 3));
    InputSystem::Events().Push(InputEvent::Pointer(InputEventType::PointerUp, 80, 60));
    engine.Step();
    // Input devices are static state that outlives this test's engine, so they are removed for the
    // next test.
    InputSystem::RemoveAllDevices();
}

} // namespace
