#pragma once

// The real car render system on its content: the system object, the stage scene, the content's car
// template over the small graphics database, on a headless engine (nothing is drawn; the bookkeeping
// and the callbacks are the same as in a window).

#include "content/scenes/CarRenderScene.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/models/application/UserAvatar.h"
#include "game/previews/CarRenderSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Screen.h"
#include "tests/game/vehicle/graphics/GraphicsTestData.h"

#include <gtest/gtest.h>

#include <memory>

class PreviewsFixture : public ::testing::Test
{
protected:
    // With `loadStage` the stage scene is in before the test starts (a request came and went), so
    // frame counts start at once.
    explicit PreviewsFixture(bool loadStage = true)
    {
        Runtime::Screen::SetHeadlessSize(1280, 720);
        container->Set(GraphicsTest::Database());
        IOCContainer::SetGlobal(container);
        RegisterCarRenderScene();
        system = &CarRenderSystemTemplate(scene).GetComponent<CarRenderSystem>()->GetGameObject();
        engine.Step(); // the system wakes
        if (!loadStage)
            return;
        Recorder warmUp;
        auto car = GraphicsTest::Car();
        int id = Enqueue(car, nullptr, warmUp);
        engine.Step();
        System().DequeueRender(id, car);
        engine.Step();
    }
    ~PreviewsFixture() override { IOCContainer::SetGlobal(nullptr); }

    CarRenderSystem& System() { return *CarRenderSystem::Instance(); }

    // Counts the callbacks of one request and keeps the textures it was handed.
    struct Recorder
    {
        int calls = 0;
        std::shared_ptr<Runtime::RenderTexture> texture;
        RenderedCallback Callback()
        {
            return [this](const std::shared_ptr<Runtime::RenderTexture>& t)
            {
                ++calls;
                texture = t;
            };
        }
        // Calls since the last look.
        int Take()
        {
            const int n = calls;
            calls = 0;
            return n;
        }
    };

    int Enqueue(const std::shared_ptr<Montaro::Models::Application::CarData>& car,
                const std::shared_ptr<Montaro::Models::Application::UserAvatar>& avatar, Recorder& recorder,
                RenderType type = RenderType::OnChange, RenderSize size = {64, 32})
    {
        int id = 0;
        System().EnqueueRender(id, car, avatar, type, CameraType::WholeCar, size, recorder.Callback(), true);
        return id;
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Menu");
    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
    Runtime::GameObject* system = nullptr;
};
