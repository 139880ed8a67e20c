/*
 * Runs coroutines as routines that pause and resume with the frame loop. A RoutineList owns the
 * outermost coroutine of each routine; an await records its wait in the root's RoutineState, and
 * later frame or pass calls resume those whose wait is over. Current names the innermost suspended
 * coroutine, so a resume goes straight there, and a finished nested routine hands control back
 * through its Continuation. The pass number, waiter counts and execution depth are plain globals
 * shared by the lists, so they rely on single-threaded use.
 */
#include "runtime/core/Routine.h"

#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

#include <array>
#include <exception>
#include <new>
#include <string>
#include <utility>

namespace Runtime
{

namespace
{
// Time comparisons allow for the rounding of summed frame deltas (60 x 1/60 is not exactly 1).
constexpr double TIME_EPSILON = 1e-7;

int g_executingDepth = 0;
int64_t g_passWaiters[2] = {0, 0}; // Fixed, EndOfFrame
uint64_t g_pass = 0;

int64_t& PassWaiters(detail::RoutineWait kind)
{
    return g_passWaiters[kind == detail::RoutineWait::Fixed ? 0 : 1];
}

bool IsPassWait(detail::RoutineWait kind)
{
    return kind == detail::RoutineWait::Fixed || kind == detail::RoutineWait::EndOfFrame;
}
uint64_t g_nextRoutineId = 0;

bool IsReady(detail::RoutineState& state)
{
    using detail::RoutineWait;
    switch (state.Wait)
    {
    case RoutineWait::None:
        return true;
    case RoutineWait::Frame:
        return Time::FrameCount() >= state.MinFrame;
    case RoutineWait::Scaled:
        return Time::FrameCount() >= state.MinFrame && Time::SecondsAsDouble() + TIME_EPSILON >= state.Until;
    case RoutineWait::Unscaled:
        return Time::FrameCount() >= state.MinFrame &&
               Time::UnscaledTimeAsDouble() + TIME_EPSILON >= state.Until;
    case RoutineWait::Until:
        return state.Check(state.CheckContext);
    // Pass waits are never ready in the frame update; ResumePass picks them up.
    case RoutineWait::Fixed:
    case RoutineWait::EndOfFrame:
        return false;
    }
    return false;
}
} // namespace

namespace detail
{
namespace
{
// Free blocks by size class (multiples of FrameGranule); bigger frames go straight to the heap.
constexpr std::size_t FrameGranule = 64;
constexpr std::size_t FrameClasses = 32;

struct FramePool
{
    struct Block
    {
        Block* Next;
    };
    std::array<Block*, FrameClasses> Free{};

    ~FramePool()
    {
        for (Block*& head : Free)
            while (head)
                ::operator delete(std::exchange(head, head->Next));
    }
};

FramePool& Pool()
{
    // One pool per thread, so taking and returning blocks needs no lock.
    thread_local FramePool pool;
    return pool;
}

std::size_t FrameClass(std::size_t size)
{
    // Rounds up to whole granules, counting from zero: 64 bytes give class 0, 65 give class 1,
    // 2048 give class 31, and 2049 give 32, which is past the pool and goes to the heap.
    return (size + FrameGranule - 1) / FrameGranule - 1;
}
} // namespace

void* RoutinePromise::operator new(std::size_t size)
{
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= FrameClasses)
        return ::operator new(size);
    FramePool::Block*& head = Pool().Free[sizeClass];
    if (head)
        return std::exchange(head, head->Next);
    // Allocates the full size of the class, not just the requested bytes, so the block can later
    // serve any frame of that class.
    return ::operator new((sizeClass + 1) * FrameGranule);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= FrameClasses)
    {
        ::operator delete(frame);
        return;
    }
    FramePool::Block*& head = Pool().Free[sizeClass];
    // The dead frame's own memory holds the list link, so returning a block needs no allocation.
    head = ::new (frame) FramePool::Block{head};
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoroutine self) noexcept
{
    RoutinePromise& promise = self.promise();
    RoutineState& root = *promise.Root;
    // After an exception in a nested routine the parent is not resumed: the whole routine is
    // marked done and Run releases it.
    if (promise.Continuation && !root.Faulted)
    {
        root.Current = promise.Continuation;
        return promise.Continuation;
    }
    root.Done = true;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept
{
    Root->Faulted = true;
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    }
    catch (...)
    {
        Log::Error("Routine stopped by an unknown exception");
    }
}

void ArmFrameWait(RoutineCoroutine self, RoutineWait kind, double until)
{
    RoutineState& root = *self.promise().Root;
    root.Current = self;
    root.Wait = kind;
    // Even a wait of zero seconds lasts until the next frame: armed in frame 10, it is ready in
    // frame 11 at the earliest.
    root.MinFrame = Time::FrameCount() + 1;
    root.Until = until;
}

void ArmPassWait(RoutineCoroutine self, RoutineWait kind)
{
    RoutineState& root = *self.promise().Root;
    root.Current = self;
    root.Wait = kind;
    root.ArmedAtPass = g_pass;
    // Balanced by one decrement, in Run when the wait ends or in Release when the routine is
    // stopped while waiting.
    ++PassWaiters(kind);
}

void ArmUntil(RoutineCoroutine self, bool (*check)(void*), void* context)
{
    RoutineState& root = *self.promise().Root;
    root.Current = self;
    root.Wait = RoutineWait::Until;
    root.Check = check;
    root.CheckContext = context;
}

RoutineList::~RoutineList()
{
    for (Slot& slot : _slots)
    {
        if (slot.Handle && !slot.Running)
            Release(slot);
        else if (slot.Handle)
            Log::Error("A routine's component was destroyed while the routine was running");
    }
}

uint64_t RoutineList::Start(Routine routine)
{
    RoutineCoroutine handle = routine.Release();
    // Ids are incremented before use and so start at 1, which leaves 0 free to mean that nothing
    // was started.
    if (!handle)
        return 0;
    Slot slot;
    slot.Handle = handle;
    slot.Id = ++g_nextRoutineId;
    RoutineState& state = handle.promise().Own;
    state.Current = handle;
    state.Wait = RoutineWait::None;
    _slots.push_back(slot);
    const uint64_t id = slot.Id;
    // Runs at once up to its first wait, as game code expects.
    ++_passDepth;
    Run(_slots.size() - 1);
    --_passDepth;
    Compact();
    return id;
}

bool RoutineList::Stop(uint64_t id)
{
    for (Slot& slot : _slots)
    {
        if (slot.Id != id || !slot.Handle)
            continue;
        // A coroutine cannot be destroyed while it is executing, so one that stops itself is only
        // flagged, and Run releases it at its next suspension.
        if (slot.Running)
            slot.StopRequested = true;
        else
            Release(slot);
        Compact();
        return true;
    }
    return false;
}

void RoutineList::StopAll()
{
    for (Slot& slot : _slots)
    {
        if (!slot.Handle)
            continue;
        if (slot.Running)
            slot.StopRequested = true;
        else
            Release(slot);
    }
    Compact();
}

bool RoutineList::IsRunning(uint64_t id) const
{
    for (const Slot& slot : _slots)
    {
        if (slot.Id == id)
            return slot.Handle && !slot.StopRequested && !slot.Handle.promise().Own.Done;
    }
    return false;
}

size_t RoutineList::Count() const
{
    size_t n = 0;
    for (const Slot& slot : _slots)
        n += slot.Handle && !slot.StopRequested ? 1 : 0;
    return n;
}

void RoutineList::Run(size_t index)
{
    RoutineCoroutine handle = _slots[index].Handle;
    // This reference points into the coroutine frame, not the slot, so it stays valid if _slots
    // reallocates during the resume.
    RoutineState& state = handle.promise().Own;
    _slots[index].Running = true;
    if (IsPassWait(state.Wait))
        --PassWaiters(state.Wait);
    // Cleared after the counter is lowered, so that a Release following completion does not lower
    // it a second time.
    state.Wait = RoutineWait::None;
    ++g_executingDepth;
    state.Current.resume();
    --g_executingDepth;
    // The routine may have started others: the vector may have moved, the index has not.
    Slot& slot = _slots[index];
    slot.Running = false;
    if (state.Done || slot.StopRequested)
        Release(slot);
}

// Empties the slot but leaves it in the vector, because loops further up the stack may still be
// using indices into it.
void RoutineList::Release(Slot& slot)
{
    if (const RoutineWait wait = slot.Handle.promise().Own.Wait; IsPassWait(wait))
        --PassWaiters(wait);
    slot.Handle.destroy();
    slot.Handle = {};
    _holes = true;
}

void RoutineList::Compact()
{
    // Erasing shifts the later slots, so it waits until the outermost Start or resume loop has
    // finished.
    if (_passDepth > 0 || !_holes)
        return;
    std::erase_if(_slots, [](const Slot& slot) { return !slot.Handle; });
    _holes = false;
}

template <class Ready> void RoutineList::ResumeWhere(Ready ready)
{
    ++_passDepth;
    // The size is read again at each step because a resumed routine may append others. Those have
    // already run to their first wait, and a frame wait armed just now is not ready until the next
    // frame.
    for (size_t i = 0; i < _slots.size(); ++i)
    {
        if (!_slots[i].Handle || _slots[i].Running || _slots[i].StopRequested)
            continue;
        if (ready(_slots[i].Handle.promise().Own))
            Run(i);
    }
    --_passDepth;
    Compact();
}

void RoutineList::ResumeFrame()
{
    ResumeWhere([](RoutineState& state) { return IsReady(state); });
}

void RoutineList::ResumePass(RoutineWait kind, uint64_t pass)
{
    // Pass 5 resumes waits armed at 4 or earlier. A routine that waits again during pass 5 records
    // 5 and stays suspended until pass 6, so it cannot loop within one pass.
    ResumeWhere([kind, pass](RoutineState& state) { return state.Wait == kind && state.ArmedAtPass < pass; });
}

int RoutineList::ExecutingDepth()
{
    return g_executingDepth;
}

int64_t RoutineList::Waiters(RoutineWait kind)
{
    return PassWaiters(kind);
}

uint64_t RoutineList::BeginPass()
{
    return ++g_pass;
}

} // namespace detail

std::coroutine_handle<> Routine::await_suspend(detail::RoutineCoroutine parent) noexcept
{
    detail::RoutinePromise& child = _handle.promise();
    // The child adopts the parent's root, so its waits are recorded where the RoutineList looks.
    // Returning its handle starts it at once without deepening the call stack.
    child.Root = parent.promise().Root;
    child.Continuation = parent;
    child.Root->Current = _handle;
    child.Root->Wait = detail::RoutineWait::None;
    return _handle;
}

void Wait::await_suspend(detail::RoutineCoroutine self) const noexcept
{
    // The deadline is absolute: waiting 0.5 seconds at time 2.0 stores 2.5.
    detail::ArmFrameWait(self, detail::RoutineWait::Scaled, Time::SecondsAsDouble() + Seconds);
}

void WaitUnscaled::await_suspend(detail::RoutineCoroutine self) const noexcept
{
    detail::ArmFrameWait(self, detail::RoutineWait::Unscaled, Time::UnscaledTimeAsDouble() + Seconds);
}

bool RoutineHandle::IsRunning() const
{
    // The cast yields null for a null owner or one that is not a Component, and the handle then
    // reports not running.
    auto* component = dynamic_cast<Component*>(_owner.Get());
    return component && component->IsRoutineRunning(*this);
}

} // namespace Runtime
