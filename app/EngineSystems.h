#pragma once

#include "runtime/audio/AudioSystem.h"
#include "runtime/render/RenderSystem.h"

#include <optional>

namespace Runtime
{
class Engine;
} // namespace Runtime

// The engine systems a run of the game needs, added in frame order: window events first, then the
// input read from them, then the server replies the game reacts to, then physics inside the frame.
// A headless race has no window and no devices: input (fed by the autopilot), HTTP and physics.
// Sound comes last: the device in a windowed run, silence headless, unless `audio` says otherwise
// (a headless race captures it for --audio-out).
namespace EngineSystems
{
enum class Devices
{
    WindowAndInput,
    None,
};

// The render system when devices were added, else nullptr.
Runtime::RenderSystem* Add(Runtime::Engine& engine, Devices devices, Runtime::RenderSystemOptions render = {},
                           std::optional<Runtime::AudioSystem::Output> audio = std::nullopt);
} // namespace EngineSystems
