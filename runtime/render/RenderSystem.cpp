/*
 * Owns the window and drives a frame through the engine callbacks: events are pumped first, then
 * the enabled cameras are gathered, ordered and rendered. Without a window the frame callbacks do
 * nothing. The camera list is a member refilled each frame, so its storage is reused.
 */
#include "runtime/render/RenderSystem.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screenshot.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/RenderRegistry.h"
#include "runtime/render/detail/SceneRenderer.h"

#include <algorithm>
#include <chrono>

namespace Runtime
{

RenderSystem::RenderSystem(RenderSystemOptions options) : _options(std::move(options))
{
    _cameras.reserve(16);
}

RenderSystem::~RenderSystem()
{
    OnShutdown();
}

void RenderSystem::OnStart(Engine& engine)
{
    if (engine.Options().headless)
        return;
    // Failing to open is not fatal: the engine carries on and Headless() stays true.
    if (const Result<void> opened = OpenWindow(); !opened)
        Log::Warning("RenderSystem: running without a window: " + opened.Error());
}

Result<void> RenderSystem::OpenWindow()
{
    // An existing window is kept, so OpenWindow may be called before OnStart or more than once.
    if (_window)
        return Result<void>::Ok();
    Result<std::unique_ptr<Window>> window = Window::Create(_options.window);
    if (!window)
        return Result<void>::Fail(window.Error());
    _window = std::move(window).Value();
    _closeHandle = _window->CloseRequested().Subscribe([] { Engine::Quit(); });
    return Result<void>::Ok();
}

void RenderSystem::OnFrameBegin()
{
    if (_window)
        _window->PumpEvents();
}

void RenderSystem::OnRender()
{
    if (_window)
        RenderFrame(true);
}

void RenderSystem::OnShutdown()
{
    _window.reset();
}

void RenderSystem::RenderFrame(bool swap)
{
    if (!_window)
        return;
    const auto start = std::chrono::steady_clock::now();
    detail::RenderStats& stats = detail::SceneRenderer::Get().Stats();
    // Zeroed before any camera renders, because the same object is read back below as this frame's
    // figures.
    stats = {};

    _cameras.clear();
    for (Camera* camera : detail::RenderRegistry::Get().cameras)
    {
        if (camera->IsActiveAndEnabled())
            _cameras.push_back(camera);
    }
    // Insertion sort: stable (equal depths keep enabling order) and, unlike stable_sort, never
    // allocates; there are only a handful of cameras.
    for (size_t i = 1; i < _cameras.size(); ++i)
    {
        // The strict comparison is what keeps equal depths in order. Depths 2, 0, 1 become 0, 2, 1
        // and then 0, 1, 2.
        for (size_t j = i; j > 0 && _cameras[j]->Depth() < _cameras[j - 1]->Depth(); --j)
            std::swap(_cameras[j], _cameras[j - 1]);
    }
    if (_cameras.empty())
    {
        // Nothing to show: a black window rather than whatever the buffer held.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _window->PixelWidth(), _window->PixelHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : _cameras)
        camera->Render();

    // Must run before the swap: window captures read the back buffer, whose contents are undefined
    // once swapped.
    Screenshot::SavePending();
    if (swap)
        _window->SwapBuffers();

    _last.drawCalls = stats.drawCalls;
    _last.triangles = stats.triangles;
    _last.cameras = stats.cameras;
    _last.culled = stats.culled;
    _last.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Runtime
