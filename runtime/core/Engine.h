#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/IEngineSystem.h"
#include "runtime/core/detail/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Runtime
{

namespace detail
{
class World;
size_t NextEngineStateId();
template <class T> size_t EngineStateId()
{
    static const size_t id = NextEngineStateId();
    return id;
}
// Logs what was asked for and throws: code that reaches the world needs an engine to belong to.
[[noreturn]] void NoCurrentEngine(const char* what);
} // namespace detail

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

// The frame loop. An engine owns its world (scenes and their objects), its systems, its clock and the
// state other rooms keep per engine (physics scene, render lists, the game's singletons). Several may
// live one after another or side by side: scene, physics and render calls reach the current engine,
// which is the one last created, stepping, or made current. Create it first, then load scenes.
class Engine
{
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose world scene calls reach, or null.
    static Engine* Current() { return s_current; }
    // Makes this engine current (its world, state and clock), e.g. to build scenes into one of
    // several side-by-side engines. Step does it itself; teardown runs with its engine current.
    void MakeCurrent();

    detail::World& World() { return *_world; }

    // State a room keeps per engine, made on first use with T's parameterless construction and
    // destroyed in reverse order of creation, after the engine's scenes and systems have ended.
    template <class T> T& State()
    {
        const size_t id = detail::EngineStateId<T>();
        if (id < _states.size() && _states[id])
            return *static_cast<T*>(_states[id].get());
        return *static_cast<T*>(AddState(id, StatePtr(new T(), &DeleteState<T>)));
    }
    // The state if it was made, else null.
    template <class T> T* FindState() const
    {
        const size_t id = detail::EngineStateId<T>();
        return id < _states.size() ? static_cast<T*>(_states[id].get()) : nullptr;
    }
    // The current engine's state; with no engine, a logged error and std::logic_error.
    template <class T> static T& CurrentState()
    {
        if (!s_current)
            detail::NoCurrentEngine(typeid(T).name());
        return s_current->State<T>();
    }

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
    // True for the current engine from that moment on: late callers during teardown can tell.
    static bool IsQuitting() { return s_current && s_current->_quitRaised; }

    const EngineOptions& Options() const { return _options; }
    void SetTargetFrameRate(int framesPerSecond) { _options.targetFrameRate = framesPerSecond; }
    int64_t FramesRun() const { return _framesRun; }

    // Stops the systems (reverse order) and unloads every scene; the destructor does this too.
    void Shutdown();

private:
    using StatePtr = std::unique_ptr<void, void (*)(void*)>;
    template <class T> static void DeleteState(void* state) { delete static_cast<T*>(state); }
    void* AddState(size_t id, StatePtr state);
    void DestroyStates();
    void StartSystems();
    double NextFrameDelta();
    void RunFixedSteps();
    void Pace();
    void RaiseQuitting();

    inline static Engine* s_current = nullptr;

    EngineOptions _options;
    std::unique_ptr<detail::World> _world;
    // Indexed by EngineStateId; _stateOrder remembers creation order for teardown.
    std::vector<StatePtr> _states;
    std::vector<size_t> _stateOrder;
    // This engine's clock while another engine is current.
    detail::Clock _clock;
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
