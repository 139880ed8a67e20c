#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/IEngineSystem.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime
{

struct EngineOptions
{
    // Headless: every frame lasts exactly frameTime (no wall clock, no sleeping) — repeatable runs.
    bool headless = true;
    double frameTime = 1.0 / 60.0;
    // Run() stops after this many frames; 0 runs until Quit().
    int64_t maxFrames = 0;
    // Real-time mode: a frame never counts more than this (a stall does not explode the simulation)...
    double maxDeltaTime = 1.0 / 3.0;
    // ...and at most this many fixed steps run per frame; the rest of the backlog is dropped.
    int maxFixedStepsPerFrame = 8;
    // Real-time mode: sleep to hold this rate; 0 leaves pacing to the renderer (vsync) or none.
    int targetFrameRate = 0;
    // False: components that only change what is drawn (a class with `static constexpr bool
    // VisualOnly = true`) get no per-frame calls, for runs where nothing is ever drawn. Their
    // routines and event handlers still run.
    bool updateVisuals = true;
};

// The frame loop. One engine at a time; it owns the loaded scenes' lifetime and its systems. Creating
// it clears any scene left from before and resets Time, so create it first, then load scenes.
class Engine
{
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();

    template <class T, class... Args> T& AddSystem(Args&&... args)
    {
        static_assert(std::is_base_of_v<IEngineSystem, T>);
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        AddSystem(std::move(system));
        return added;
    }
    void AddSystem(std::unique_ptr<IEngineSystem> system);
    template <class T> T* GetSystem() const
    {
        for (const auto& system : _systems)
        {
            if (auto* found = dynamic_cast<T*>(system.get()))
                return found;
        }
        return nullptr;
    }

    // Runs frames until Quit() or maxFrames.
    void Run();
    // Runs one frame; false once the engine should stop (Quit asked or maxFrames reached).
    bool Step();
    // Runs up to `count` frames (fewer if the engine stops); returns how many ran.
    int64_t RunFrames(int64_t count);

    // Asks the current engine to stop after the frame in progress.
    static void Quit();
    bool QuitRequested() const { return _quit; }
    // Raised once when the engine stops (quit asked, maxFrames reached or Shutdown), before any scene
    // is unloaded or system shut down.
    Event<>& Quitting() { return _quitting; }
    // True from that moment until the next engine is created: late callers during teardown can tell.
    static bool IsQuitting();

    const EngineOptions& Options() const { return _options; }
    void SetTargetFrameRate(int framesPerSecond) { _options.targetFrameRate = framesPerSecond; }
    int64_t FramesRun() const { return _framesRun; }

    // Stops the systems (reverse order) and unloads every scene; the destructor does this too.
    void Shutdown();

private:
    void StartSystems();
    double NextFrameDelta();
    void RunFixedSteps();
    void Pace();
    void RaiseQuitting();

    EngineOptions _options;
    std::vector<std::unique_ptr<IEngineSystem>> _systems;
    size_t _startedSystems = 0;
    double _fixedAccumulator = 0.0;
    std::chrono::steady_clock::time_point _lastFrame;
    std::chrono::steady_clock::time_point _paceDue;
    bool _paceStarted = false;
    bool _clockStarted = false;
    bool _quit = false;
    bool _quitRaised = false;
    bool _shutDown = false;
    int64_t _framesRun = 0;
    Event<> _quitting;
};

} // namespace Runtime
