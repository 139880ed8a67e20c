#include "runtime/core/Engine.h"

#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Time.h"
#include "runtime/core/detail/World.h"

#include <algorithm>
#include <thread>

namespace Runtime
{

namespace
{
Engine* g_current = nullptr;
bool g_quitting = false;
// Tolerance when counting fixed steps out of summed frame times.
constexpr double STEP_EPSILON = 1e-9;
} // namespace

Engine::Engine(EngineOptions options) : _options(options)
{
    if (g_current)
        Log::Error("A second Engine was created while one is running; the first one is replaced");
    g_current = this;
    g_quitting = false;
    detail::World::Get().Shutdown();
    detail::World::Get().UpdateVisuals = options.updateVisuals;
    Time::Reset();
}

Engine::~Engine()
{
    Shutdown();
    if (g_current == this)
        g_current = nullptr;
}

Engine* Engine::Current()
{
    return g_current;
}

bool Engine::IsQuitting()
{
    return g_quitting;
}

void Engine::RaiseQuitting()
{
    if (_quitRaised)
        return;
    _quitRaised = true;
    g_quitting = true;
    _quitting.Raise();
}

void Engine::AddSystem(std::unique_ptr<IEngineSystem> system)
{
    _systems.push_back(std::move(system));
}

void Engine::StartSystems()
{
    // Systems added after the first frame start on the next one.
    while (_startedSystems < _systems.size())
        _systems[_startedSystems++]->OnStart(*this);
}

void Engine::Quit()
{
    if (g_current)
        g_current->_quit = true;
}

double Engine::NextFrameDelta()
{
    if (_options.headless)
        return _options.frameTime;
    const auto now = std::chrono::steady_clock::now();
    double delta = _options.frameTime;
    if (_clockStarted)
        delta = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    _clockStarted = true;
    return std::clamp(delta, 0.0, _options.maxDeltaTime);
}

void Engine::RunFixedSteps()
{
    detail::World& world = detail::World::Get();
    _fixedAccumulator += Time::DeltaTimeAsDouble();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    while (_fixedAccumulator + STEP_EPSILON >= step)
    {
        if (!_options.headless && steps >= _options.maxFixedStepsPerFrame)
        {
            // Too far behind: drop the backlog rather than spiral.
            _fixedAccumulator = 0.0;
            break;
        }
        _fixedAccumulator -= step;
        ++steps;
        Time::BeginFixedStep();
        world.FlushStarts();
        world.FixedUpdate();
        const float dt = Time::FixedDeltaTime();
        for (size_t i = 0; i < _startedSystems; ++i)
            _systems[i]->OnFixedStep(dt);
        for (size_t i = 0; i < _startedSystems; ++i)
            _systems[i]->OnAfterFixedStep();
        world.ResumeFixedRoutines();
        Time::EndFixedStep();
    }
    _fixedAccumulator = std::max(0.0, _fixedAccumulator);
}

void Engine::Pace()
{
    if (_options.headless || _options.targetFrameRate <= 0)
        return;
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / _options.targetFrameRate));
    // Each deadline follows the last one, not the last wake-up, so oversleeping does not add up and
    // the rate holds on average; a frame that ran late starts the schedule afresh, with no burst.
    if (!_paceStarted)
    {
        _paceDue = _lastFrame;
        _paceStarted = true;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto next = _paceDue + frame;
    if (now >= next)
    {
        _paceDue = now;
        return;
    }
    std::this_thread::sleep_until(next);
    _paceDue = next;
}

bool Engine::Step()
{
    if (_shutDown)
        return false;
    if (_quit || (_options.maxFrames > 0 && _framesRun >= _options.maxFrames))
    {
        RaiseQuitting();
        return false;
    }
    StartSystems();
    detail::World& world = detail::World::Get();
    world.InFrame = true;
    Time::BeginFrame(NextFrameDelta());

    for (size_t i = 0; i < _startedSystems; ++i)
        _systems[i]->OnFrameBegin();
    RunFixedSteps();

    world.FlushStarts();
    world.Update();
    for (size_t i = 0; i < _startedSystems; ++i)
        _systems[i]->OnUpdate();
    world.ResumeRoutines();
    world.LateUpdate();
    for (size_t i = 0; i < _startedSystems; ++i)
        _systems[i]->OnLateUpdate();
    for (size_t i = 0; i < _startedSystems; ++i)
        _systems[i]->OnRender();
    world.ResumeEndOfFrameRoutines();

    world.EndOfFrame();
    world.InFrame = false;
    for (size_t i = 0; i < _startedSystems; ++i)
        _systems[i]->OnFrameEnd();
    ++_framesRun;
    Pace();
    const bool more = !_quit && !(_options.maxFrames > 0 && _framesRun >= _options.maxFrames);
    if (!more)
        RaiseQuitting();
    return more;
}

int64_t Engine::RunFrames(int64_t count)
{
    int64_t ran = 0;
    while (ran < count)
    {
        const int64_t before = _framesRun;
        const bool more = Step();
        ran += _framesRun - before;
        if (!more)
            break;
    }
    return ran;
}

void Engine::Run()
{
    while (Step())
    {
    }
    Shutdown();
}

void Engine::Shutdown()
{
    if (_shutDown)
        return;
    _shutDown = true;
    RaiseQuitting();
    detail::World::Get().Shutdown();
    for (size_t i = _startedSystems; i-- > 0;)
        _systems[i]->OnShutdown();
}

} // namespace Runtime
