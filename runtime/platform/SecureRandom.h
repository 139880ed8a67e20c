#pragma once

#include "runtime/platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Runtime
{

// The kernel's random source (getrandom); for identifiers, secrets and keys.
class SecureRandom
{
public:
    static void Fill(std::span<uint8_t> out);
    static Runtime::Bytes GetBytes(size_t count);
    static uint64_t UInt64();
    // Uniform in [0, bound), without modulo bias; 0 for a bound of 0 or 1.
    static uint32_t Below(uint32_t bound);
};

} // namespace Runtime
