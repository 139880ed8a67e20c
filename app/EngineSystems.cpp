#include "app/EngineSystems.h"

#include "game/online/HttpHandler.h"
#include "runtime/core/Engine.h"
#include "runtime/core/HttpPumpSystem.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/sdl/SdlInputSystem.h"
#include "runtime/physics/PhysicsSystem.h"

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
    engine.AddSystem<Runtime::InputSystem>();
    // The client the web API sends on, which tests and tools may swap.
    engine.AddSystem<Runtime::HttpPumpSystem>(&HttpHandler::Client);
    engine.AddSystem<Runtime::PhysicsSystem>();
    const bool hearing = devices == Devices::WindowAndInput && !engine.Options().headless;
    engine.AddSystem<Runtime::AudioSystem>(audio.value_or(hearing ? Runtime::AudioSystem::Output::Device
                                                                  : Runtime::AudioSystem::Output::Silent));
    return renderer;
}

} // namespace EngineSystems
