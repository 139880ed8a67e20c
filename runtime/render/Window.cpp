/*
 * Brings up SDL video, a window and an OpenGL 3.3 core context in that order, and takes them down
 * in reverse. Create gathers the pieces in an SdlState whose destructor undoes just the steps that
 * were reached, so a failed step can simply return; on success the state moves into the Window.
 * The file-local pointer `current` limits the program to one live Window. From then on PumpEvents
 * turns SDL's events into the window's own, and SwapBuffers shows the finished frame.
 */
#include "runtime/render/Window.h"

#include "runtime/core/Log.h"
#include "runtime/platform/Application.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GraphicsContext.h"

#include <SDL2/SDL.h>

namespace Runtime
{

namespace
{
// Does not own the window: Create sets it as a last step and the destructor clears it, so a failed
// Create leaves it null.
Window* current = nullptr;
}

struct Window::SdlState
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoInitialised = false;

    ~SdlState()
    {
        // The context goes before the window it was made for, and the video subsystem goes last.
        // GraphicsContext::End runs while the context still exists.
        if (context)
        {
            detail::GraphicsContext::End();
            SDL_GL_DeleteContext(context);
        }
        if (window)
            SDL_DestroyWindow(window);
        if (videoInitialised)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& options)
{
    using WindowResult = Result<std::unique_ptr<Window>>;
    std::string error;
    if (current)
    {
        return WindowResult::Fail("a window already exists");
    }
    auto state = std::make_unique<SdlState>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("SDL video: ") + SDL_GetError();
        Log::Warning("Window: " + error);
        return WindowResult::Fail(error);
    }
    // Set only after the subsystem started, so the destructor's quit call pairs with a successful
    // init.
    state->videoInitialised = true;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const std::string title = options.title.empty() ? Application::Name() : options.title;
    state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!state->window)
    {
        // The message is copied before `state` is destroyed on return, as the SDL calls made there
        // could replace it.
        error = std::string("SDL window: ") + SDL_GetError();
        Log::Warning("Window: " + error);
        return WindowResult::Fail(error);
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context)
    {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        Log::Warning("Window: " + error);
        return WindowResult::Fail(error);
    }
    // Makes GLEW load entry points without relying on the extension string, which core profiles no
    // longer offer in its old form. glewInit needs a current context, and SDL_GL_CreateContext has
    // just made this one current.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW probes with a call that core profiles reject; that error is expected and cleared here.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    if (glew != GLEW_OK)
    {
        error = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
        Log::Warning("Window: " + error);
        // GraphicsContext::Begin has not run yet. With the pointer left set, ~SdlState would call
        // End without a matching Begin, so the context is deleted and cleared here.
        SDL_GL_DeleteContext(state->context);
        state->context = nullptr;
        return WindowResult::Fail(error);
    }
    detail::GraphicsContext::Begin();

    std::unique_ptr<Window> window(new Window());
    window->_sdl = std::move(state);
    // A refused swap interval does not fail creation; VSync() then stays false.
    window->SetVSync(options.vsync);
    if (options.fullscreen)
        window->SetFullscreen(true);
    current = window.get();
    Log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return WindowResult::Ok(std::move(window));
}

Window::~Window()
{
    // The body runs before the members are destroyed, so Current() already returns null when _sdl
    // tears down the context.
    if (current == this)
        current = nullptr;
}

Window* Window::Current()
{
    return current;
}

int Window::Width() const
{
    int w = 0;
    SDL_GetWindowSize(_sdl->window, &w, nullptr);
    return w;
}

int Window::Height() const
{
    int h = 0;
    SDL_GetWindowSize(_sdl->window, nullptr, &h);
    return h;
}

int Window::PixelWidth() const
{
    // With high DPI on, a 1280 unit wide window on a screen with a scale of 2 is 2560 pixels wide.
    // Viewports need this size, not Width().
    int w = 0;
    SDL_GL_GetDrawableSize(_sdl->window, &w, nullptr);
    return w;
}

int Window::PixelHeight() const
{
    int h = 0;
    SDL_GL_GetDrawableSize(_sdl->window, nullptr, &h);
    return h;
}

void Window::SetSize(int width, int height)
{
    SDL_SetWindowSize(_sdl->window, width, height);
}

// _fullscreen changes only when SDL accepts the switch, so ToggleFullscreen flips from the mode
// really in force.
void Window::SetFullscreen(bool fullscreen)
{
    // Desktop fullscreen keeps the desktop's mode: no mode switch, no lost context.
    if (SDL_SetWindowFullscreen(_sdl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = fullscreen;
    else
        Log::Warning(std::string("Window: fullscreen refused: ") + SDL_GetError());
}

bool Window::SetVSync(bool vsync)
{
    // Adaptive sync first, plain sync when the driver has no late swap tearing.
    bool ok = !vsync ? SDL_GL_SetSwapInterval(0) == 0
                     : (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // On refusal the old value stays, as does the interval it describes.
    if (ok)
        _vsync = vsync;
    return ok;
}

void Window::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(_sdl->window, title.c_str());
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(_sdl->window);
}

void Window::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        {
            _closeRequested.Raise();
        }
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            // SIZE_CHANGED also covers changes made through SetSize, unlike SDL's RESIZED. The
            // event carries screen units, so the pixel size is asked for afresh.
            _resized.Raise(PixelWidth(), PixelHeight());
        }
        // Sent last and for every event, so listeners here also see close and resize events, after
        // the dedicated handlers have run.
        _eventReceived.Raise(event);
    }
}

} // namespace Runtime
