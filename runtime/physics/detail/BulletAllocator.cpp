#include "runtime/physics/detail/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

namespace Runtime::detail
{
namespace
{
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 64; // blocks up to 4 KiB are pooled; bigger ones go to the heap
// Keeps the block's size class in front of it; big enough to keep the engine's own alignment work
// on a 16-byte boundary.
constexpr std::size_t Header = 16;
constexpr std::size_t Unpooled = Classes;

struct Block
{
    Block* Next;
};

struct Pool
{
    std::mutex Lock;
    std::array<Block*, Classes> Free{};
};

Pool& ThePool()
{
    // Never destroyed: engine objects may still be freed while the program exits.
    static Pool* pool = new Pool();
    return *pool;
}

void* Allocate(std::size_t size)
{
    const std::size_t total = size + Header;
    const std::size_t sizeClass = (total + Granule - 1) / Granule - 1;
    unsigned char* raw = nullptr;
    if (sizeClass < Classes)
    {
        Pool& pool = ThePool();
        {
            std::lock_guard lock(pool.Lock);
            if (Block* head = pool.Free[sizeClass])
            {
                pool.Free[sizeClass] = head->Next;
                raw = reinterpret_cast<unsigned char*>(head);
            }
        }
        if (raw == nullptr)
            raw = static_cast<unsigned char*>(std::malloc((sizeClass + 1) * Granule));
    }
    else
        raw = static_cast<unsigned char*>(std::malloc(total));
    if (raw == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(raw) = sizeClass < Classes ? sizeClass : Unpooled;
    return raw + Header;
}

void Release(void* p)
{
    if (p == nullptr)
        return;
    unsigned char* raw = static_cast<unsigned char*>(p) - Header;
    const std::size_t sizeClass = *reinterpret_cast<std::size_t*>(raw);
    if (sizeClass >= Classes)
    {
        std::free(raw);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard lock(pool.Lock);
    pool.Free[sizeClass] = ::new (raw) Block{pool.Free[sizeClass]};
}
} // namespace

void InstallBulletAllocator()
{
    static const bool installed = []
    {
        btAlignedAllocSetCustom(Allocate, Release);
        return true;
    }();
    (void)installed;
}

} // namespace Runtime::detail
