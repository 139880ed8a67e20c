/*
 * Draws random bytes from the kernel through getrandom and builds integers from them. The other
 * methods all go through Fill, which fills the whole span or throws.
 */
#include "runtime/platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace Runtime
{

void SecureRandom::Fill(std::span<uint8_t> out)
{
    size_t done = 0;
    while (done < out.size())
    {
        // May deliver fewer bytes than asked for, so the loop goes on from done.
        ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        done += static_cast<size_t>(n);
    }
}

Runtime::Bytes SecureRandom::GetBytes(size_t count)
{
    Runtime::Bytes out(count);
    Fill(out);
    return out;
}

uint64_t SecureRandom::UInt64()
{
    uint8_t b[8];
    Fill(b);
    uint64_t v = 0;
    // The first byte ends up highest: 01 then 02 gives 0x0102.
    for (uint8_t x : b)
        v = (v << 8) | x;
    return v;
}

uint32_t SecureRandom::Below(uint32_t bound)
{
    if (bound <= 1)
        return 0;
    // Draws past the last whole multiple of bound are thrown back.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
    // For bound 10 the limit is 4294967290; the six draws from there up would favour the
    // remainders 0 to 5, so they are drawn again.
    for (;;)
    {
        uint8_t b[4];
        Fill(b);
        const uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        if (v < limit)
            return v % bound;
    }
}

} // namespace Runtime
