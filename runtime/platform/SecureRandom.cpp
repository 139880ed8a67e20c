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
    for (uint8_t x : b)
        v = (v << 8) | x;
    return v;
}

} // namespace Runtime
