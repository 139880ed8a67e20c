#pragma once

#include "runtime/core/IEngineSystem.h"
#include "runtime/platform/Result.h"
#include "runtime/render/Window.h"

#include <memory>
#include <vector>

namespace Runtime
{

class Camera;

struct RenderSystemOptions
{
    WindowOptions window;
};

// Figures of the last rendered frame.
struct RenderFrameStats
{
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    // Renderers skipped because they were outside a camera's view.
    int culled = 0;
    // CPU time spent issuing the frame (collecting, sorting, GL calls, swap), in milliseconds.
    double cpuMilliseconds = 0.0;
};

// The window and the drawing of every enabled camera each frame, lowest depth first, then queued
// screenshots, then the swap. Window close asks the engine to quit. With the engine headless it
// opens no window and makes no GL context; render components keep their data and draw nothing.
class RenderSystem final : public IEngineSystem
{
public:
    explicit RenderSystem(RenderSystemOptions options = {});
    ~RenderSystem() override;

    void OnStart(Engine& engine) override;
    void OnFrameBegin() override;
    void OnRender() override;
    void OnShutdown() override;

    // Opens the window now (OnStart does it for a windowed engine); fails, with the reason, when it
    // cannot. Also for tests and tools that render without an engine.
    Result<void> OpenWindow();
    bool Headless() const { return !_window; }
    Window* GetWindow() const { return _window.get(); }

    // Draws every enabled camera (and swaps, when `swap`).
    void RenderFrame(bool swap = true);
    const RenderFrameStats& LastFrame() const { return _last; }

private:
    RenderSystemOptions _options;
    std::unique_ptr<Window> _window;
    std::vector<Camera*> _cameras;
    RenderFrameStats _last;
    EventHandle _closeHandle;
};

} // namespace Runtime
