#pragma once

#include "runtime/core/Event.h"
#include "runtime/platform/Result.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace Runtime
{

struct WindowOptions
{
    std::string title; // empty: Application::Name()
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool highDpi = true;
    // Not shown on screen (still renders: tests read offscreen targets or the back buffer).
    bool hidden = false;
};

// The game's one SDL window with its OpenGL 3.3 core context. Creating it makes the context current
// and marks graphics available; destroying it ends that. Main thread only.
class Window
{
public:
    // Fails, with the reason (also logged), when SDL video, the window or a 3.3 core context cannot
    // be had (no display, no GL driver).
    static Result<std::unique_ptr<Window>> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The live window, or null.
    static Window* Current();

    // Size in screen units and in pixels (they differ on high-DPI screens).
    int Width() const;
    int Height() const;
    int PixelWidth() const;
    int PixelHeight() const;
    void SetSize(int width, int height);
    bool Fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    bool VSync() const { return _vsync; }
    // False when the driver refuses the swap interval.
    bool SetVSync(bool vsync);
    void SetTitle(const std::string& title);

    void SwapBuffers();

    // Drains SDL's queue: a close request raises CloseRequested, size changes raise Resized, and every
    // event goes to EventReceived (the input devices listen there).
    void PumpEvents();
    Event<>& CloseRequested() { return _closeRequested; }
    Event<int, int>& Resized() { return _resized; }
    Event<const SDL_Event&>& EventReceived() { return _eventReceived; }

private:
    Window() = default;

    struct SdlState;
    std::unique_ptr<SdlState> _sdl;
    bool _fullscreen = false;
    bool _vsync = false;
    Event<> _closeRequested;
    Event<int, int> _resized;
    Event<const SDL_Event&> _eventReceived;
};

} // namespace Runtime
