#include "app/EngineSystems.h"

#include "app/drive/DriveSession.h"

#include "game/online/HttpHandler.h"
#include "runtime/core/Engine.h"
#include "runtime/core/HttpPumpSystem.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/sdl/SdlInputSystem.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/ui/EventSystem.h"

namespace EngineSystems
{

Runtime::RenderSystem* Add(Runtime::Engine& engine, Devices devices, Runtime::RenderSystemOptions render,
                           std::optional<Runtime::AudioSystem::Output> audio)
{
    Runtime::RenderSystem* renderer = nullptr;
    if (devices == Devices::WindowAndInput)
    {
        renderer = &engine.AddSystem<Runtime::RenderSystem>(std::move(render));
        engine.AddSystem<Runtime::SdlInputSystem>();
    }
    // A drive script's input goes in where the window's does, before the input system reads it.
    Montaro::Drive::DriveSession::AddTo(engine);
    engine.AddSystem<Runtime::InputSystem>();
    // Routes this frame's pointer and key events through the interface, windowed or headless.
    engine.AddSystem<Runtime::UI::EventSystem>();
    // The client the web API sends on, which tests and tools may swap.
    engine.AddSystem<Runtime::HttpPumpSystem>(&HttpHandler::Client);
    engine.AddSystem<Runtime::PhysicsSystem>();
    const bool hearing = devices == Devices::WindowAndInput && !engine.Options().headless;
    engine.AddSystem<Runtime::AudioSystem>(audio.value_or(hearing ? Runtime::AudioSystem::Output::Device
                                                                  : Runtime::AudioSystem::Output::Silent));
    return renderer;
}

} // namespace EngineSystems
