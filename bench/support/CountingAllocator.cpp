#include "bench/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace
{
std::atomic<size_t> g_allocations{0};
std::atomic<size_t> g_newAllocations{0};

// MONTARO_ALLOC_TRACE=1: every call of AllocationCount() toggles tracing, so the allocations between a
// benchmark's "before" and "after" readings print their backtraces to stderr (link with -rdynamic for
// names). Off by default.
bool g_tracing = false;
thread_local bool t_inTrace = false;

void TraceAllocation()
{
    if (!g_tracing || t_inTrace)
        return;
    t_inTrace = true;
    void* frames[32];
    const int count = backtrace(frames, 32);
    static constexpr char Marker[] = "--ALLOC--\n";
    if (write(2, Marker, sizeof(Marker) - 1) >= 0)
        backtrace_symbols_fd(frames, count, 2);
    t_inTrace = false;
}

void ToggleTracing()
{
    static const bool traceEnabled = std::getenv("MONTARO_ALLOC_TRACE") != nullptr;
    if (traceEnabled)
    {
        void* warm[1];
        backtrace(warm, 1); // loads the unwinder outside the traced span
        g_tracing = !g_tracing;
    }
}
} // namespace

size_t AllocationCount()
{
    ToggleTracing();
    return g_allocations.load(std::memory_order_relaxed);
}

extern "C"
{
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* p, std::size_t size);

    // The C allocator too, so libraries that allocate with malloc (the physics engine among them) count.
    void* malloc(std::size_t size)
    {
        TraceAllocation();
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        TraceAllocation();
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, std::size_t size)
    {
        TraceAllocation();
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_realloc(p, size);
    }
}

size_t NewAllocationCount()
{
    ToggleTracing();
    return g_newAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    g_newAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
