#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Runtime::detail
{

// One producer (the game thread), one consumer (the audio thread), fixed capacity, no lock, no
// allocation. A full queue refuses the command; the producer never waits.
template <class T, size_t Capacity> class CommandQueue
{
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

public:
    bool Push(const T& item)
    {
        const size_t head = _head.load(std::memory_order_relaxed);
        if (head - _tail.load(std::memory_order_acquire) == Capacity)
            return false;
        _items[head & (Capacity - 1)] = item;
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

    bool Pop(T& item)
    {
        const size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail == _head.load(std::memory_order_acquire))
            return false;
        item = _items[tail & (Capacity - 1)];
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> _items{};
    alignas(64) std::atomic<size_t> _head{0};
    alignas(64) std::atomic<size_t> _tail{0};
};

} // namespace Runtime::detail
