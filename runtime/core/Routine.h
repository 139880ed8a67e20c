#pragma once

#include "runtime/core/Ref.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime
{

class Routine;

namespace detail
{
enum class RoutineWait : uint8_t
{
    None,
    Frame,
    Scaled,
    Unscaled,
    Until,
    Fixed,
    EndOfFrame,
};

// What the outermost routine of a chain waits for. Nested routines write into their root's state, so
// the scheduler only ever looks at roots.
struct RoutineState
{
    std::coroutine_handle<> Current;
    RoutineWait Wait = RoutineWait::None;
    int64_t MinFrame = 0;
    double Until = 0.0;
    uint64_t ArmedAtPass = 0; // Fixed and EndOfFrame: resumed by the first pass after this one
    bool (*Check)(void*) = nullptr;
    void* CheckContext = nullptr;
    bool Done = false;
    bool Faulted = false;
};

struct RoutinePromise
{
    RoutineState Own;
    RoutineState* Root = &Own;
    std::coroutine_handle<> Continuation;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Frames come from a per-thread pool of recycled blocks, so routines started again and again
    // during a race (a boost, a region's timer) allocate only the first time.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
};

using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// Arms the root of the chain `self` belongs to.
void ArmFrameWait(RoutineCoroutine self, RoutineWait kind, double until);
// Fixed or EndOfFrame.
void ArmPassWait(RoutineCoroutine self, RoutineWait kind);
void ArmUntil(RoutineCoroutine self, bool (*check)(void*), void* context);
} // namespace detail

// Return type of a routine (a C++20 coroutine). It does nothing until started with
// Component::StartRoutine or awaited from another routine. Its frame is taken when the routine
// function is called (recycled from earlier routines where it can); waiting and resuming allocate nothing.
class [[nodiscard]] Routine
{
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoroutine handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    detail::RoutineCoroutine Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it inside the caller; the caller resumes when it finishes.
    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    detail::RoutineCoroutine _handle;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept
{
    return Routine(RoutineCoroutine::from_promise(*this));
}

// Resumes on the next frame's routine pass.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept
    {
        detail::ArmFrameWait(self, detail::RoutineWait::Frame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of scaled game time have passed (never in the same frame). Stops with time.
struct Wait
{
    explicit Wait(float seconds) : Seconds(seconds) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept;
    void await_resume() const noexcept {}
};

// Like Wait, in unscaled time: runs on while the time scale is 0.
struct WaitUnscaled
{
    explicit WaitUnscaled(float seconds) : Seconds(seconds) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step (its FixedUpdate, physics and physics callbacks); asked for inside
// FixedUpdate, after the current step.
struct WaitFixed
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept
    {
        detail::ArmPassWait(self, detail::RoutineWait::Fixed);
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame's rendering, before deferred destroys (next frame's, if asked that late).
struct WaitEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine self) const noexcept
    {
        detail::ArmPassWait(self, detail::RoutineWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Continues at once if the predicate already holds, else checks it on each frame's routine pass.
template <class Predicate> struct UntilAwaiter
{
    Predicate Condition;
    bool await_ready() { return static_cast<bool>(Condition()); }
    void await_suspend(detail::RoutineCoroutine self) noexcept
    {
        detail::ArmUntil(
            self, [](void* context) { return static_cast<bool>((*static_cast<Predicate*>(context))()); },
            &Condition);
    }
    void await_resume() const noexcept {}
};

// g++ 12 builds a lambda written inside a co_await expression wrongly when it captures by copy: the
// captured values are destroyed twice. Such a predicate must be named first (`auto ready = [...]
// {...}; co_await Until(ready);`); inline ones may only hold what needs no destruction.
template <class Predicate> auto Until(Predicate&& predicate)
{
    using Held = std::remove_cvref_t<Predicate>;
    static_assert(std::is_lvalue_reference_v<Predicate> || std::is_trivially_destructible_v<Held>,
                  "Name a predicate that captures by copy before co_await Until(predicate)");
    return UntilAwaiter<Held>{std::forward<Predicate>(predicate)};
}

// Waits for an operation held by shared_ptr that reports IsDone() (scene loads, HTTP requests). The
// routine keeps the operation alive while it waits; a null operation does not wait.
template <class Operation> auto WaitFor(std::shared_ptr<Operation> operation)
{
    auto done = [op = std::move(operation)] { return !op || op->IsDone(); };
    return UntilAwaiter<decltype(done)>{std::move(done)};
}

// Names one started routine. Stays valid (reads "not running") after the routine or its component ends.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    RoutineHandle(Ref<Object> owner, uint64_t id) : _owner(std::move(owner)), _id(id) {}
    bool IsValid() const { return _id != 0; }
    bool IsRunning() const;
    uint64_t Id() const { return _id; }
    Object* Owner() const { return _owner.Get(); }

private:
    Ref<Object> _owner;
    uint64_t _id = 0;
};

namespace detail
{
// The routines one component runs. Resumed by the engine; a routine stopped while it is running is
// destroyed when it next suspends.
class RoutineList
{
public:
    RoutineList() = default;
    RoutineList(const RoutineList&) = delete;
    RoutineList& operator=(const RoutineList&) = delete;
    ~RoutineList();

    uint64_t Start(Routine routine);
    bool Stop(uint64_t id);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    bool Empty() const { return _slots.empty(); }
    size_t Count() const;

    void ResumeFrame();
    // Fixed or EndOfFrame routines armed before `pass`.
    void ResumePass(RoutineWait kind, uint64_t pass);

    // Routines executing right now (nested starts count each); scene changes wait while non-zero.
    static int ExecutingDepth();
    // Incremented by the engine before each fixed-step routine pass.
    // Numbers the next Fixed / EndOfFrame pass.
    static uint64_t BeginPass();
    // Routines armed on WaitFixed / WaitEndOfFrame anywhere; passes are skipped while there are none.
    static int64_t Waiters(RoutineWait kind);

private:
    struct Slot
    {
        RoutineCoroutine Handle;
        uint64_t Id = 0;
        bool Running = false;
        bool StopRequested = false;
    };

    void Run(size_t index);
    void Release(Slot& slot);
    void Compact();
    template <class Ready> void ResumeWhere(Ready ready);

    std::vector<Slot> _slots;
    int _passDepth = 0;
    bool _holes = false;
};
} // namespace detail

} // namespace Runtime
