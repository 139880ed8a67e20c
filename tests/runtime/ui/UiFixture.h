/*
 * Gives UI tests a running scene with a camera, a canvas and simulated input. Construction builds
 * the engine, scene and canvas and steps once, after which tests place objects by screen pixel and
 * queue input events. Queued events wait for the next engine step; the helpers for taps, keys and
 * text run that step themselves, while those for single pointer events leave it to the test.
 */
#pragma once

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string_view>

namespace UiTest
{

using namespace Runtime;
using namespace Runtime::UI;

// A headless engine with the input and event systems, a 1280 x 720 screen and a screen-space canvas
// whose reference size is the screen's, so one canvas unit is one pixel and (0, 0) is its centre.
class UiFixture : public ::testing::Test
{
protected:
    UiFixture()
    {
        // The screen size is set before the canvas exists and before the first step, so the canvas
        // starts out with one unit per pixel.
        Screen::SetHeadlessSize(1280, 720);
        engine.AddSystem<InputSystem>();
        engine.AddSystem<EventSystem>();
        GameObject& eye = scene.CreateGameObject("Camera");
        camera = &eye.AddComponent<Camera>();
        canvasObject = &scene.CreateGameObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
        canvas->SetScreenSpace(*camera);
        canvas->SetReferenceResolution({1280.0f, 720.0f});
        // One frame runs before the current event system is fetched, so tests begin with systems
        // that have already been stepped.
        engine.Step();
        events = EventSystem::Current();
    }
    // Devices are removed through a static call, so they do not carry over to the next test. The
    // destructor body runs before the members go, while the engine still exists.
    ~UiFixture() override { InputSystem::RemoveAllDevices(); }

    // An object under `parent` (the canvas when null) centred on screen pixel (x, y).
    GameObject& Box(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr)
    {
        GameObject& go = scene.CreateGameObject(name);
        Transform& under = (parent ? *parent : *canvasObject).GetTransform();
        go.GetTransform().SetParent(&under, false);
        // Positions are given on the screen; the parent's own offset is taken back out.
        const Vector3 parentAt = under.Position() - canvasObject->GetTransform().Position();
        // Screen pixel (700, 400) is (60, 40) from the centre; under a parent at (20, 10) the
        // local position becomes (40, 30). Plain subtraction is enough only while the parents are
        // neither scaled nor rotated.
        go.GetTransform().SetLocalPosition(Vector3(x - 640.0f, y - 360.0f, 0.0f) - parentAt);
        go.AddComponent<RectTransform>(Vector2{w, h});
        return go;
    }
    template <class T>
    T& Widget(const char* name, float x, float y, float w = 100.0f, float h = 40.0f,
              GameObject* parent = nullptr)
    {
        // T has to be a component with SetTargetGraphic. The image is added to the same object
        // first so that the widget can be pointed at it.
        GameObject& go = Box(name, x, y, w, h, parent);
        Image& image = go.AddComponent<Image>();
        T& widget = go.AddComponent<T>();
        widget.SetTargetGraphic(&image);
        return widget;
    }

    void Push(const InputEvent& e) { InputSystem::Events().Push(e); }
    void Down(float x, float y, int id = 0)
    {
        Push(InputEvent::Pointer(InputEventType::PointerDown, x, y, id));
    }
    void Up(float x, float y, int id = 0) { Push(InputEvent::Pointer(InputEventType::PointerUp, x, y, id)); }
    void MoveTo(float x, float y, int id = 0)
    {
        Push(InputEvent::Pointer(InputEventType::PointerMove, x, y, id));
    }
    void Tap(float x, float y, int id = 0)
    {
        // Press and release are queued together, so both are handled within one step. A test that
        // needs a frame between them calls Down and Up itself.
        Down(x, y, id);
        Up(x, y, id);
        engine.Step();
    }
    void Key(std::string_view name, uint8_t modifiers = ModifierNone)
    {
        Push(InputEvent::KeyDownEvent(name, modifiers));
        Push(InputEvent::KeyUpEvent(name, modifiers));
        engine.Step();
    }
    void Type(std::string_view text)
    {
        Push(InputEvent::TextEvent(text));
        engine.Step();
    }

    // Members are built in the order they are declared, so the engine exists before the scene is
    // created and is destroyed after the fixture's other members.
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("UiTest");
    Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace UiTest
