/*
 * Runs the frame loop and ties a world, its systems, per-engine state and a clock to whichever
 * engine is current. Step makes its engine current, starts newly added systems, spends the frame's
 * time in fixed steps, then goes through update, routines, late update, rendering and end-of-frame
 * work before pacing. The current pointer and the shared Time values change together in
 * MakeCurrent, so world calls reach the matching clock. Teardown raises Quitting, shuts down the
 * world, stops the started systems in reverse, then destroys systems and states.
 */
#include "runtime/core/Engine.h"

#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Time.h"
#include "runtime/core/detail/World.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

namespace Runtime
{

namespace
{
// Tolerance when counting fixed steps out of summed frame times.
constexpr double STEP_EPSILON = 1e-9;
} // namespace

namespace detail
{
// Hands out 0, 1, 2 and so on. EngineStateId keeps one number per type, shared by all engines, so
// it can index each engine's _states.
size_t NextEngineStateId()
{
    static size_t next = 0;
    return next++;
}

void NoCurrentEngine(const char* what)
{
    const std::string message =
        std::string("No Engine is current: create a Runtime::Engine before using ") + what;
    Log::Error(message);
    throw std::logic_error(message);
}
} // namespace detail

Engine::Engine(EngineOptions options) : _options(options), _world(std::make_unique<detail::World>())
{
    _world->UpdateVisuals = options.updateVisuals;
    MakeCurrent();
}

Engine::~Engine()
{
    // Remembered so that destroying one of several engines leaves the other current; null when
    // this engine was the current one.
    Engine* previous = s_current == this ? nullptr : s_current;
    MakeCurrent();
    Shutdown();
    // Popped one at a time so systems die last-added first, while the states and world they may
    // use still exist.
    while (!_systems.empty())
        _systems.pop_back();
    DestroyStates();
    // Emptied by Shutdown; kept until here so anything torn down above still finds it.
    _world.reset();
    // Cleared first, so MakeCurrent does not save the clock into the engine being destroyed.
    s_current = nullptr;
    if (previous)
        previous->MakeCurrent();
}

void Engine::MakeCurrent()
{
    if (s_current == this)
        return;
    // Time holds the values of one engine at once: the outgoing engine's are saved before this
    // one's replace them.
    if (s_current)
        s_current->_clock = Time::Save();
    Time::Restore(_clock);
    s_current = this;
}

void* Engine::AddState(size_t id, StatePtr state)
{
    // Pads the table with null entries up to id: with 2 entries and id 4 it grows to 5, and 2 and
    // 3 stay null until their types are used here.
    while (id >= _states.size())
        _states.emplace_back(nullptr, nullptr);
    _states[id] = std::move(state);
    _stateOrder.push_back(id);
    return _states[id].get();
}

void Engine::DestroyStates()
{
    while (!_stateOrder.empty())
    {
        _states[_stateOrder.back()].reset();
        _stateOrder.pop_back();
    }
}

void Engine::RaiseQuitting()
{
    if (_quitRaised)
        return;
    // Set before raising, so IsQuitting is already true inside handlers and a nested call cannot
    // raise the event twice.
    _quitRaised = true;
    _quitting.Raise();
}

void Engine::AddSystem(std::unique_ptr<IEngineSystem> system)
{
    _systems.push_back(std::move(system));
}

// The counter advances before OnStart runs and the size is read again each time, so a system added
// from within OnStart starts in the same pass.
void Engine::StartSystems()
{
    // Systems added after the first frame start on the next one.
    while (_startedSystems < _systems.size())
        _systems[_startedSystems++]->OnStart(*this);
}

void Engine::Quit()
{
    if (s_current)
        s_current->_quit = true;
}

double Engine::NextFrameDelta()
{
    if (_options.headless)
        return _options.frameTime;
    const auto now = std::chrono::steady_clock::now();
    double delta = _options.frameTime;
    // The first frame has nothing to measure from, so it counts as frameTime.
    if (_clockStarted)
        delta = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    _clockStarted = true;
    return std::clamp(delta, 0.0, _options.maxDeltaTime);
}

// Spends accumulated time in whole fixed steps and carries the rest over. With a step of 0.02 and
// 0.05 accumulated, two steps run and 0.01 waits for the next frame.
void Engine::RunFixedSteps()
{
    detail::World& world = *_world;
    _fixedAccumulator += Time::DeltaTimeAsDouble();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    // The tolerance counts a sum that rounding left just short of a step. The remainder can then
    // dip below zero, which the clamp after the loop removes.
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
    // At 50 frames per second the period is 20 ms. With the last deadline at 100 ms, arriving at
    // 112 sleeps until 120, while arriving at 125 restarts the schedule from 125.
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
    // Stepped from inside another engine's frame (a preview driven by a component): that engine is
    // current again afterwards, so the rest of its frame reaches its own world.
    struct RestoreOuter
    {
        // Null unless another engine is in mid-frame; in that case the stepped engine simply stays
        // current. The destructor also covers early returns and exceptions.
        Engine* outer;
        ~RestoreOuter()
        {
            if (outer)
                outer->MakeCurrent();
        }
    } restore{s_current && s_current != this && s_current->_world->InFrame ? s_current : nullptr};
    MakeCurrent();
    if (_quit || (_options.maxFrames > 0 && _framesRun >= _options.maxFrames))
    {
        RaiseQuitting();
        return false;
    }
    StartSystems();
    detail::World& world = *_world;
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
        // Measured from _framesRun because a Step that returns false may still have run its frame,
        // as the last one before maxFrames does.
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
    // Set before any teardown, so a Quitting handler or system that calls Shutdown or Step gets an
    // early return.
    _shutDown = true;
    Engine* previous = s_current;
    MakeCurrent();
    RaiseQuitting();
    _world->Shutdown();
    // Only started systems are told to shut down; one added but never started had no OnStart to
    // match.
    for (size_t i = _startedSystems; i-- > 0;)
        _systems[i]->OnShutdown();
    if (previous && previous != this)
        previous->MakeCurrent();
}

} // namespace Runtime
